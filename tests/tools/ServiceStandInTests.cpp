#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>

#include "tools/services/ServiceStandIn.h"

namespace Tools {
namespace {

const char* const Secret = "0123456789abcdef0123456789abcdef";

class ServiceStandInTest : public ::testing::Test {
protected:
    ServiceStandInTest()
        : Services({"cn", R"({"a":1})", "Ab12Cd34", Secret}, [this](const std::string& line) {
              // Post blocks the test's thread until the reply comes, so requests are handled on
              // other threads, and lines they print must be added one at a time.
              std::lock_guard lock(_mutex);
              Printed.push_back(line);
          }) {
        Port = Services.Start();
    }

    httplib::Result Post(const std::string& path, const std::string& body,
                         httplib::Headers headers) {
        // A new client for each request carries nothing over, so the server can know a user by the
        // headers alone.
        httplib::Client client("127.0.0.1", Port);
        return client.Post(path, headers, body, "text/plain");
    }
    // An empty uid leaves the xp-uid header out altogether, which is how a first request without
    // an id looks.
    static httplib::Headers Credentials(std::string uid = "", std::string secret = Secret) {
        httplib::Headers headers{{"xp-app-id", "Ab12Cd34"}, {"xp-app-secret", secret}};
        if (!uid.empty())
            headers.emplace("xp-uid", uid);
        return headers;
    }

    std::vector<std::string> Printed;
    ServiceStandIn Services;
    int Port = -1;

private:
    std::mutex _mutex;
};

TEST_F(ServiceStandInTest, LookupAnswersTheCountryAsGiven) {
    ASSERT_GT(Port, 0);
    httplib::Client client("127.0.0.1", Port);
    auto reply = client.Get("/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_NE(reply->body.find(R"("country":"cn")"), std::string::npos) << reply->body;
    EXPECT_EQ(Services.LookupCount(), 1);
}

TEST_F(ServiceStandInTest, ConfigurationAssignsAUserIdAndKeepsAKnownOne) {
    auto first = Post("/v1/c", R"({"_sdk":1})", Credentials());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(first->body, R"({"a":1})");
    const std::string uid = first->get_header_value("xp-uid");
    EXPECT_FALSE(uid.empty());

    auto again = Post("/v1/c", "{}", Credentials(uid));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->get_header_value("xp-uid"), uid);
    // An id the server never gave out is not adopted: the request succeeds, but the reply must
    // carry a different id.
    auto stranger = Post("/v1/c", "{}", Credentials("made-up"));
    ASSERT_TRUE(stranger);
    EXPECT_NE(stranger->get_header_value("xp-uid"), "made-up");
    EXPECT_EQ(Services.ConfigCount(), 3);
}

TEST_F(ServiceStandInTest, RefusesWrongCredentialsAndUnknownUsers) {
    struct Case {
        const char* Name;
        const char* Path;
        httplib::Headers Headers;
        int Status;
    };
    // The order of the checks shows in the last two rows: an unknown user without credentials gets
    // 401, and only with valid credentials does the unknown id lead to 400.
    const Case cases[] = {
        {"no credentials", "/v1/c", {}, 401},
        {"wrong secret", "/v1/c", Credentials("", "ffffffffffffffffffffffffffffffff"), 401},
        {"upload without credentials", "/v1/i", {{"xp-uid", "x"}}, 401},
        {"upload of an unknown user", "/v1/i", Credentials("nobody"), 400},
    };
    for (const auto& c : cases) {
        auto reply = Post(c.Path, "_s 1\n", c.Headers);
        ASSERT_TRUE(reply) << c.Name;
        EXPECT_EQ(reply->status, c.Status) << c.Name;
    }
    EXPECT_TRUE(Services.Uploads().empty());
}

TEST_F(ServiceStandInTest, UploadsAreKeptLineByLineAndSummedByKey) {
    auto config = Post("/v1/c", "{}", Credentials());
    ASSERT_TRUE(config);
    const std::string uid = config->get_header_value("xp-uid");
    // The key is the whole text before the value, labels included. A label holds a space here, so
    // cutting a line at its first space would split the key.
    const std::string ad = "_adr{_adFormat=\"Rewarded\",_adNetwork=\"House Ads\"}";
    auto consumed = Credentials(uid);
    consumed.emplace("xp-config-consumed", "1");
    ASSERT_EQ(Post("/v1/i", "_s 1\n" + ad + " 0.002\n", consumed)->status, 200);
    // The first line ends in CR LF and must be kept without the CR. The sums then run over both
    // uploads: 1 + 1 = 2 for _s, and 0.002 + 0.0125 = 0.0145 for the ad key.
    ASSERT_EQ(Post("/v1/i", "_s 1\r\n_etm 0.25\n" + ad + " 0.0125\n", Credentials(uid))->status,
              200);

    const auto uploads = Services.Uploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_TRUE(uploads[0].ConfigConsumed);
    EXPECT_FALSE(uploads[1].ConfigConsumed);
    EXPECT_EQ(uploads[1].Lines, (std::vector<std::string>{"_s 1", "_etm 0.25", ad + " 0.0125"}));
    EXPECT_EQ(Services.Total("_s"), 2.0);
    EXPECT_DOUBLE_EQ(Services.Total(ad), 0.0145);
    EXPECT_EQ(Services.Total("_etm"), 0.25);
    EXPECT_EQ(Services.Total("_e"), 0.0);  // a key's prefix is not the key
    for (const auto& line : Printed)
        EXPECT_EQ(line.find(Secret), std::string::npos) << line;
}

TEST_F(ServiceStandInTest, BodiesAndKeptUploadsAreBounded) {
    const std::string uid = Post("/v1/c", "{}", Credentials())->get_header_value("xp-uid");
    // One byte over the limit is the smallest body that must be refused, and a refused body must
    // not be kept.
    auto tooLarge =
        Post("/v1/i", std::string(ServiceStandIn::MaxBodyBytes + 1, 'x'), Credentials(uid));
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->status, 413);
    EXPECT_TRUE(Services.Uploads().empty());

    // Five uploads more than are kept: the list stops at its limit while the total still counts
    // them all, so totals cannot be worked out from the kept list.
    const std::size_t count = ServiceStandIn::KeptUploads + 5;
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(Post("/v1/i", "_s 1\n", Credentials(uid))->status, 200);
    EXPECT_EQ(Services.Uploads().size(), ServiceStandIn::KeptUploads);
    EXPECT_EQ(Services.Total("_s"), static_cast<double>(count)) << "every upload still counts";
}

}  // namespace
}  // namespace Tools
