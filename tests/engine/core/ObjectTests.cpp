/*
 * Checks the object tree and a few core services beside it: handles, transforms, reparenting,
 * component lookups, random and noise sources, and text assets. The tree tests build objects in a
 * new world for each test and compare addresses or coordinates. Several lookups share one layout
 * with a hidden branch, so that results with and without inactive objects can be set side by side.
 * The random, noise and asset tests need no world and therefore use no fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/engine/core/CoreTestSupport.h"

namespace Engine::Testing {
namespace {

// Marker and OtherMarker are empty and differ by type alone, which is what the lookups search by.
class Marker : public Component {};
class OtherMarker : public Component {};

class ObjectTree : public ::testing::Test, public WorldFixture {
protected:
    // Root (a Marker when asked, then an OtherMarker) > Hidden (inactive, a Marker), and
    // Shown > Leaf (a Marker).
    struct MarkedTree {
        // The references point at objects the world owns, so a MarkedTree may be used only while
        // those objects live.
        GameObject& Root;
        GameObject& Hidden;
        GameObject& Leaf;
        // A pointer, unlike the other markers, because it is null when the tree is built with an
        // unmarked root.
        Marker* RootMarker;
        Marker& HiddenMarker;
        Marker& LeafMarker;
        OtherMarker& RootOther;
    };
    // Creation order is part of the layout: Hidden is made before Shown, so a depth-first search
    // that includes hidden objects meets Hidden's marker before Leaf's.
    MarkedTree Tree(bool rootMarked) {
        GameObject& root = W().CreateObject("Root");
        Marker* rootMarker = rootMarked ? &root.AddComponent<Marker>() : nullptr;
        GameObject& hidden = W().CreateObject("Hidden", &root);
        auto& hiddenMarker = hidden.AddComponent<Marker>();
        hidden.SetActive(false);
        GameObject& shown = W().CreateObject("Shown", &root);
        GameObject& leaf = W().CreateObject("Leaf", &shown);
        auto& leafMarker = leaf.AddComponent<Marker>();
        auto& rootOther = root.AddComponent<OtherMarker>();
        // Filled in by position. Root, Hidden and Leaf have the same type, so swapping two of them
        // would still compile and silently mislabel the tree.
        return {root, hidden, leaf, rootMarker, hiddenMarker, leafMarker, rootOther};
    }
};

// An interface that some components implement.
class IStation {
public:
    virtual ~IStation() = default;
};
// IStation is unrelated to Component, so its part of a Station may sit at another address than the
// Component part. That makes this type a real trial for handles held through the interface.
class Station : public Component, public IStation {};

TEST_F(ObjectTree, HandlesGoWhenTheirTargetIsDestroyedAlsoThroughInterfaces) {
    GameObject& object = W().CreateObject("A");
    Station& station = object.AddComponent<Station>();
    Handle<GameObject> byObject(object);
    Handle<IStation> byInterface(static_cast<IStation*>(&station));
    // Goes from a handle of the derived type to one of the base type, rather than from the object
    // itself.
    Handle<Component> byBase{Handle<Station>(station)};
    EXPECT_EQ(byInterface.Get(), static_cast<IStation*>(&station));
    W().Destroy(object);
    // The request alone empties no handle; the three checks after EndOfFrame show that all go
    // together, whatever type they were held through.
    EXPECT_TRUE(byObject && byInterface && byBase);
    W().EndOfFrame();
    EXPECT_FALSE(byObject);
    EXPECT_FALSE(byInterface);
    EXPECT_FALSE(byBase);
    EXPECT_EQ(Handle<Marker>(), nullptr);
}

// Rotation by 90 degrees is not exact in floats, so coordinates are compared one by one within a
// small tolerance.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ObjectTree, WorldTransformsComposeRotationScaleAndMirroring) {
    struct Case {
        const char* Name;
        Vector3 ParentPosition;
        float ParentRotation;
        Vector2 ParentScale;
        Vector3 ChildLocal;
        Vector3 ChildWorld;
    };
    // The parent's scale applies first, then its rotation in degrees counter-clockwise, then its
    // position. In the last case the child's (1, 0) is mirrored to (-1, 0) and then turned by 90
    // to (0, -1). In the case before it, x is 5 - 1 = 4. Depth is just added, as in 3 + 1 = 4.
    const Case cases[] = {
        {"translation", {1, 2, 3}, 0, {1, 1}, {1, 0, 1}, {2, 2, 4}},
        {"rotation 90", {0, 0, 0}, 90, {1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"scale 2", {0, 0, 0}, 0, {2, 3}, {1, 1, 0}, {2, 3, 0}},
        {"mirrored", {5, 0, 0}, 0, {-1, 1}, {1, 2, 0}, {4, 2, 0}},
        {"rotated and mirrored", {0, 0, 0}, 90, {-1, 1}, {1, 0, 0}, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject& parent = W().CreateObject("P");
        parent.SetPosition(c.ParentPosition);
        parent.SetRotation(c.ParentRotation);
        parent.SetLocalScale(c.ParentScale);
        GameObject& child = W().CreateObject("C", &parent);
        child.SetLocalPosition(c.ChildLocal);
        ExpectNear(child.Position(), c.ChildWorld);
        // Setting the world position back gives the same local one.
        child.SetPosition(c.ChildWorld);
        ExpectNear(child.LocalPosition(), c.ChildLocal);
        // A point sent to world space and back must return unchanged, also under mirrored parents.
        // No case uses a zero scale, which could not be inverted.
        Vector2 back = child.InverseTransformPoint(child.TransformPoint({0.5f, -2.0f}));
        EXPECT_NEAR(back.x, 0.5f, 1e-4f);
        EXPECT_NEAR(back.y, -2.0f, 1e-4f);
    }
}

TEST_F(ObjectTree, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
    GameObject& a = W().CreateObject("A");
    a.SetPosition({10, 0, 0});
    a.SetRotation(30);
    a.SetLocalScale({2, 2});
    GameObject& b = W().CreateObject("B");
    b.SetPosition({3, 4, 0});
    b.SetRotation(45);
    // Keeps the world pose by default, so the local values have to change: under a parent turned
    // by 30 and scaled by 2, B's local rotation becomes 15 and its local scale 0.5, which leaves
    // the world values at 45 and 1.
    b.SetParent(&a);
    ExpectNear(b.Position(), {3, 4, 0});
    EXPECT_NEAR(b.Rotation(), 45.0f, 1e-4f);
    EXPECT_NEAR(b.LossyScale().x, 1.0f, 1e-5f);
    // B has left the scene's list of roots, so A alone is counted.
    EXPECT_EQ(W().Scenes().ActiveScene().RootCount(), 1u);
    // B is now below A, so making it A's parent would close a loop that no walk up the tree could
    // leave.
    EXPECT_THROW(a.SetParent(&b), Platform::InvalidOperationError);
    b.SetParent(nullptr, false);
    // A root has no parent transform to apply, so its world and local positions must agree.
    ExpectNear(b.Position(), b.LocalPosition());
    EXPECT_EQ(W().Scenes().ActiveScene().RootCount(), 2u);
    EXPECT_EQ(b.Path(), "B");
}

TEST_F(ObjectTree, AllInChildrenComeDepthFirstAndSkipHiddenOnesUnlessAsked) {
    const MarkedTree tree = Tree(true);
    GameObject& root = tree.Root;
    GameObject& hidden = tree.Hidden;
    Marker& rootMarker = *tree.RootMarker;
    Marker& hiddenMarker = tree.HiddenMarker;
    Marker& leafMarker = tree.LeafMarker;

    std::vector<Marker*> markers;
    root.GetComponentsInChildren(markers);
    EXPECT_EQ(markers, (std::vector<Marker*>{&rootMarker, &leafMarker}));
    // Results are appended to the vector, so it is cleared between searches. The last search below
    // needs no clearing, because the one before it found nothing.
    markers.clear();
    root.GetComponentsInChildren(markers, true);
    EXPECT_EQ(markers, (std::vector<Marker*>{&rootMarker, &hiddenMarker, &leafMarker}));
    markers.clear();
    hidden.GetComponentsInChildren(markers);
    EXPECT_TRUE(markers.empty()) << "a hidden object's own ones only when asked";
    leafMarker.GetComponentsInChildren(markers);
    EXPECT_EQ(markers, std::vector<Marker*>{&leafMarker}) << "appended, from a component too";
}

TEST_F(ObjectTree, LookupsFollowTheTreeAndTheActiveFlags) {
    const MarkedTree tree = Tree(false);
    GameObject& root = tree.Root;
    GameObject& leaf = tree.Leaf;
    Marker& hiddenMarker = tree.HiddenMarker;
    Marker& leafMarker = tree.LeafMarker;
    OtherMarker& rootOther = tree.RootOther;

    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &leafMarker);
    // Same search with hidden objects included: Hidden comes before Shown among the children, so
    // its marker now wins.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &hiddenMarker);
    EXPECT_EQ(leafMarker.GetComponentInParent<OtherMarker>(), &rootOther);
    EXPECT_EQ(leaf.GetComponent<OtherMarker>(), nullptr);
    // Find starts below the object it is called on, so the path leaves out "Root", while the
    // world's FindObject wants the path from the root's name on.
    EXPECT_EQ(root.Find("Shown/Leaf"), &leaf);
    EXPECT_EQ(root.Find("Shown/Nope"), nullptr);
    EXPECT_EQ(W().FindObject("Root/Shown/Leaf"), &leaf);
    EXPECT_EQ(leaf.Path(), "Root/Shown/Leaf");

    GameObject& keeper = W().CreateObject("Keeper");
    auto& keptMarker = keeper.AddComponent<Marker>();
    W().DontDestroyOnLoad(keeper);
    // The persistent object is found before the scene's own ones, although it was created last.
    EXPECT_EQ(W().FindFirstObjectByType<Marker>(), &keptMarker);
    W().Destroy(keeper);
    // Keeper is still alive until the frame ends, but the search already passes over it.
    EXPECT_EQ(leafMarker.FindFirstObjectByType<Marker>(), &leafMarker);
    EXPECT_THROW(root.SetLayer(32), Platform::ArgumentOutOfRangeError);
}

TEST(RandomSources, SeededRangesAreInclusiveAndRepeatable) {
    SeededRandom a(42);
    SeededRandom b(42);
    std::set<int> seen;
    // Collected into one flag, so a mismatch is reported once and not for up to 2000 draws.
    bool sameSequence = true;
    for (int i = 0; i < 2000; ++i) {
        int value = a.Range(-1, 1);
        sameSequence = sameSequence && value == b.Range(-1, 1);
        seen.insert(value);
        float f = a.Value();
        // Drawn and dropped to keep b in step with a; without it the two sequences would part
        // after the first round.
        b.Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sameSequence);
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(a.Range(7, 7), 7);
    // Swapped bounds are accepted and mean the same range as 3 to 5.
    int reversed = a.Range(5, 3);
    EXPECT_TRUE(reversed >= 3 && reversed <= 5);
}

TEST(RandomSources, PerlinNoiseIsSmoothAndAboutZeroToOne) {
    PerlinNoise noise;
    // Low starts at the top and high at the bottom of the expected range, so the samples pull them
    // apart.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        float x = i * 0.037f;
        float v = noise.Perlin(x, 42.5f);
        low = std::min(low, v);
        high = std::max(high, v);
        // Smoothness: a step of 0.001 in x may change the value by less than 0.01.
        EXPECT_LT(std::abs(noise.Perlin(x + 0.001f, 42.5f) - v), 0.01f);
    }
    EXPECT_GE(low, -0.05f);
    EXPECT_LE(high, 1.05f);
    // The limits above would also pass for a constant 0.5; these two demand a real spread.
    EXPECT_LT(low, 0.35f);
    EXPECT_GT(high, 0.65f);
    // Gradient noise is zero at whole-number coordinates, which lands in the middle of the
    // zero-to-one range.
    EXPECT_FLOAT_EQ(noise.Perlin(3.0f, 7.0f), 0.5f);
}

TEST(AssetStoreTest, FindsTextByPathOrUniqueStemAndGivesNullWhenMissing) {
    AssetStore assets(GRAVLEN_ASSETS_DIR);
    auto byPath = assets.LoadText("data/trucks");
    auto byStem = assets.LoadText("trucks");
    ASSERT_NE(byPath, nullptr);
    // Compares the pointers and not the text: both names must lead to the same loaded asset.
    EXPECT_EQ(byPath, byStem);
    EXPECT_FALSE(byPath->Text.empty());
    EXPECT_EQ(assets.LoadText("no/such/asset"), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
