/*
 * Runs real text through the fonts listed in fonts.json and checks glyph coverage, opaque pixels,
 * run splitting and surface sizes. The tests share one FontChain through Chain(), and those that
 * draw or split text put their own TextRasterizer over it. Widths and heights are compared with
 * each other, not with fixed pixel counts, so the checks do not hang on exact font metrics.
 */
#include <gtest/gtest.h>

#include "engine/render/TextRasterizer.h"

namespace Engine {
namespace {

// The function-local static reads fonts.json on the first call; later calls return the same chain.
std::shared_ptr<FontChain> Chain() {
    static auto chain = std::make_shared<FontChain>(
        FontChain::FromListFile(std::string(GRAVLEN_ASSETS_DIR) + "/fonts.json"));
    return chain;
}

// Tells whether some pixel has alpha above 128, so faint antialiased edges alone do not count.
// Rows are stepped as Uint32, so the surface must have 32-bit pixels: a pitch of 400 bytes is 100
// elements.
bool HasInk(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool ink = false;
    for (int y = 0; y < s->h && !ink; ++y) {
        const auto* row = static_cast<const Uint32*>(s->pixels) + y * (s->pitch / 4);
        // ink is overwritten at each pixel, so both loops have to stop at the first hit; otherwise
        // the last pixel would decide the result.
        for (int x = 0; x < s->w && !ink; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            ink = a > 128;
        }
    }
    SDL_UnlockSurface(s);
    return ink;
}

// One line in each language the game ships a text table for, with the letters that set
// each apart (diacritics, ligatures, vowel signs, conjuncts).
TEST(TextRasterizerTest, EveryShippedLanguageRendersWithoutMissingGlyphs) {
    const std::pair<const char*, const char*> samples[] = {
        {"English", "Deliver the cargo to the farm! 1250$"},
        {"Russian", "Доставьте груз на ферму! Ёлка, щётка, объём."},
        {"Spanish", "¡Entrega la carga! ¿Camión pequeño? Año."},
        {"Italian", "Consegna il carico: più città, perché sì."},
        {"German", "Liefere die Ladung! Größe, Straße, Übung, Äpfel."},
        {"Dutch", "Lever de lading af bij de boerderij. Één geïnd."},
        {"Polish", "Dostarcz ładunek! Zażółć gęślą jaźń."},
        {"Portuguese", "Entregue a carga! Caminhão, ação, você, à tarde."},
        {"Turkish", "Yükü çiftliğe teslim et! Işık, şoför, İstanbul."},
        {"Ukrainian", "Доставте вантаж! Їжак, ґанок, єнот, і."},
        {"French", "Livrez la cargaison ! Œuvre, garçon, élève, où « ça »."},
        {"Czech", "Doručte náklad! Příliš žluťoučký kůň úpěl ďábelské ódy."},
        {"Japanese", "荷物を農場へ届けよう！トラックで出発。"},
        {"Korean", "화물을 농장에 배달하세요! 트럭 출발."},
        {"Indonesian", "Antarkan muatan ke peternakan sekarang!"},
        {"Thai", "ส่งสินค้าไปที่ฟาร์ม! รถบรรทุกพร้อมแล้ว"},
        {"Vietnamese", "Giao hàng đến nông trại! Xe tải đã sẵn sàng, ưu tiên."},
        {"Hindi", "माल को खेत तक पहुँचाओ! ट्रक तैयार है।"},
    };
    TextRasterizer text(Chain());
    for (const auto& [language, sample] : samples) {
        SCOPED_TRACE(language);
        EXPECT_TRUE(Chain()->MissingGlyphs(sample).empty());
        SurfacePtr surface = text.Render(sample, 24, HorizontalAlign::Left);
        ASSERT_TRUE(surface);
        EXPECT_TRUE(HasInk(surface.get()));
    }
}

TEST(TextRasterizerTest, ReportsCharactersNoFontHas) {
    // U+F0000 lies in a private-use plane that no shipped font fills.
    const auto missing = Chain()->MissingGlyphs("ok \xF3\xB0\x80\x80!");
    // The bytes F3 B0 80 80 are one UTF-8 character: (3 << 18) + (0x30 << 12) is 0xF0000. The
    // ASCII around it must not be listed.
    EXPECT_EQ(missing, std::vector<char32_t>{0xF0000});
}

TEST(TextRasterizerTest, MixedScriptsSplitIntoRunsOfDifferentFonts) {
    TextRasterizer text(Chain());
    const auto runs = text.SplitRuns("Truck รถบรรทุก");
    // The lines below index both runs, so a wrong count has to end the test.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NE(runs[0].Face, runs[1].Face);
    EXPECT_EQ(runs[1].Text, "รถบรรทุก");
}

TEST(TextRasterizerTest, LinesStackAndWidthIsTheWidestLine) {
    TextRasterizer text(Chain());
    SurfacePtr one = text.Render("wide line here", 20, HorizontalAlign::Center);
    SurfacePtr two = text.Render("wide line here\nx", 20, HorizontalAlign::Center);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->w, two->w);
    EXPECT_GT(two->h, one->h);
    // Empty text gives a null surface, not one of zero size.
    EXPECT_FALSE(text.Render("", 20, HorizontalAlign::Left));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

int WidthOf(const TextRasterizer& text, const char* utf8) {
    SurfacePtr s = text.Render(utf8, 40, HorizontalAlign::Left);
    return s ? s->w : 0;
}

// If ta were 30 pixels wide and ra 20, the limit would be 40: a conjunct near 30 passes, while the
// two letters side by side need 50 or more.
TEST(TextRasterizerTest, RunsAreShapedForTheirScript) {
    TextRasterizer text(Chain());
    // Shaped as Devanagari, ta + virama + ra joins into one conjunct about as wide as ta;
    // unshaped, it would show a visible virama and a whole ra beside it.
    EXPECT_LT(WidthOf(text, "ट्र"), WidthOf(text, "ट") + WidthOf(text, "र") / 2);
}

}  // namespace
}  // namespace Engine
