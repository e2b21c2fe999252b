/*
 * Drives a palette whose pin sweeps along a bar of multiplier cells, and checks which cell is
 * active as it moves. The fixture wires the bar by hand and calls Init once the cells are listed;
 * a test then starts a selection, lets engine time pass and reads the pin, the active cell or the
 * colours. Where changes matter, the callback records the active multiplier at the moment it is
 * called, so the list shows order and repeats.
 */
#include "codebase/ui/MultiplierPalette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiFixture.h"

using namespace engine;
using namespace codebase;

namespace {

// A bar 200 units wide with cells x2, x3 and x4 at -100, 0 and +100, and the pin on it.
class MultiplierPaletteTest : public testing_support::UiFixture {
protected:
    MultiplierPaletteTest() {
        Canvas* canvas = MakeCanvas();
        RectTransform* bar = MakeRect("Bar", canvas->transform(), {.sizeDelta = {200, 50}});
        palette = bar->gameObject().AddComponent<MultiplierPalette>();
        palette->paletteRect = bar;
        palette->pin = MakeRect("Pin", bar->transform(), {.anchoredPosition = {0, 30}});
        palette->multiplierIndicatorText =
            MakeRect("Indicator", canvas->transform(), {})->gameObject().AddComponent<Text>();
        int multiplier = 2;
        for (float x : {-100.0f, 0.0f, 100.0f}) {
            RectTransform* rect = MakeRect("Cell", bar->transform(), {.anchoredPosition = {x, 0}});
            auto* cell = rect->gameObject().AddComponent<MultiplierCell>();
            cell->multiplierImage = rect->gameObject().AddComponent<Image>();
            cell->multiplierImage->SetColor(Color(0.8f, 0.4f, 0.2f, 0.9f));
            cell->multiplierText =
                MakeRect("Text", rect->transform(), {})->gameObject().AddComponent<Text>();
            cell->multiplier = multiplier++;
            palette->cellList.push_back(cell);
        }
        palette->Init();
    }
    float PinX() { return palette->pin->AnchoredPosition().x; }

    MultiplierPalette* palette = nullptr;
};

TEST_F(MultiplierPaletteTest, TheCellNearestThePinIsActive) {
    std::vector<int> changes;
    palette->StartSelection(1.0f, MultiplierPaletteMode::Linear,
                            [&] { changes.push_back(palette->ActiveMultiplier()); });
    // No frame has run yet: StartSelection itself puts the pin at the left end and reports the
    // first active cell.
    EXPECT_EQ(PinX(), -100);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    while (PinX() < -50.0f) {
        engine.RunFrame();
        EXPECT_EQ(palette->ActiveMultiplier(), 2) << "at " << PinX();
    }
    // At 200 units a second the pin goes from about -50 to -30, nearer to x3 at 0; the later 0.6 s
    // takes it to about 90, past the halfway point at 50, so x4 follows.
    engine.RunSeconds(0.1);
    EXPECT_EQ(palette->ActiveMultiplier(), 3);
    EXPECT_EQ(palette->multiplierIndicatorText->GetText(), "x3");
    engine.RunSeconds(0.6);
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 4}));
}

TEST_F(MultiplierPaletteTest, OfTwoCellsEquallyNearThePinTheFirstInTheListWins) {
    // The cell moves after Init, so positions kept from Init would still let x3 win. The one
    // border left is 0, halfway between -100 and 100.
    palette->cellList[1]->GetComponent<RectTransform>()->SetAnchoredPosition({-100, 0});
    std::vector<int> changes;
    palette->StartSelection(1.0f, MultiplierPaletteMode::Linear,
                            [&] { changes.push_back(palette->ActiveMultiplier()); });
    engine.RunSeconds(1.0);
    EXPECT_EQ(changes, (std::vector<int>{2, 4})) << "x3 shares x2's place and never wins";
}

TEST_F(MultiplierPaletteTest, OnlyTheActiveCellShowsItsOwnColoursTheOthersAtHalfBrightness) {
    palette->StartSelection(1.0f, MultiplierPaletteMode::Accelerated, {});
    engine.RunSeconds(0.5);  // the first quarter: in to the middle
    EXPECT_NEAR(PinX(), 0, 1e-3f);
    for (MultiplierCell* cell : palette->cellList) {
        SCOPED_TRACE(cell->Multiplier());
        bool lit = cell == palette->ActiveCell();
        // Red, green and blue are halved while alpha stays at 0.9: a dimmed cell is darker, not
        // more transparent.
        Color expected = lit ? Color(0.8f, 0.4f, 0.2f, 0.9f) : Color(0.4f, 0.2f, 0.1f, 0.9f);
        EXPECT_EQ(cell->multiplierImage->GetColor(), expected);
        EXPECT_EQ(cell->multiplierText->GetText(), "x" + std::to_string(cell->Multiplier()));
    }
    EXPECT_EQ(palette->ActiveMultiplier(), 3);
}

TEST_F(MultiplierPaletteTest, TheSweepGoesThereAndBackForEverUntilItEnds) {
    palette->StartSelection(0.5f, MultiplierPaletteMode::Linear, {});
    engine.RunSeconds(0.5);
    EXPECT_NEAR(PinX(), 100, 4);
    engine.RunSeconds(0.5);
    EXPECT_NEAR(PinX(), -100, 4);
    // Stops near the middle, where a sweep still running would show: 0.3 s more at 400 units a
    // second is 120 units, to the right end and back to about 80.
    engine.RunSeconds(0.25);
    palette->EndSelection();
    float stopped = PinX();
    MultiplierCell* active = palette->ActiveCell();
    engine.RunSeconds(0.3);
    EXPECT_EQ(PinX(), stopped);
    EXPECT_EQ(palette->ActiveCell(), active);
    EXPECT_FALSE(palette->IsPlaying());
}

}  // namespace
