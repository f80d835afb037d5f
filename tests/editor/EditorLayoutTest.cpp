/*
 * Pins the editor's fixed 800 by 600 layout: the exact bounds and visibility of every child, and
 * that no child overlaps another, leaves the window or enters the graph panel. It also checks that
 * on a width change only the title label stretches. The fixture's Child values index the editor's
 * children directly.
 */
#include "EditorFixture.h"

namespace
{
// Area of the window kept free for the graph; the overlap test requires every child to stay
// outside it.
const juce::Rectangle<int> graphPanel { 56, 320, 688, 240 };
} // namespace

class EditorLayout : public EditorFixture
{
};

TEST_F (EditorLayout, WindowHasItsFixedSize)
{
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 600);
    EXPECT_FALSE (editor->isResizable());
}

TEST_F (EditorLayout, EveryChildSitsAtItsPlace)
{
    struct Placement
    {
        Child child;
        juce::Rectangle<int> bounds;
    };

    const std::vector<Placement> placements {
        { inputMeter, { 20, 20, 50, 280 } },
        { inputGainLabel, { 90, 20, 70, 12 } },
        { inputGainSlider, { 90, 52, 50, 248 } },
        { lowThresholdLabel, { 170, 20, 100, 12 } },
        { lowThresholdSlider, { 170, 32, 100, 120 } },
        { lowGainLabel, { 170, 182, 100, 12 } },
        { lowGainSlider, { 170, 194, 100, 120 } },
        { lowBoostMeter, { 290, 20, 50, 280 } },
        { compThresholdLabel, { 390, 20, 100, 12 } },
        { compThresholdSlider, { 390, 32, 100, 120 } },
        { ratioLabel, { 410, 182, 60, 12 } },
        { ratioSlider, { 410, 194, 60, 68 } },
        { attackLabel, { 500, 20, 60, 12 } },
        { attackSlider, { 500, 32, 60, 68 } },
        { releaseLabel, { 500, 120, 60, 12 } },
        { releaseSlider, { 500, 132, 60, 68 } },
        { gainReductionMeter, { 590, 20, 50, 280 } },
        { makeupGainLabel, { 660, 20, 70, 12 } },
        { makeupGainSlider, { 660, 52, 50, 248 } },
        { outputMeter, { 740, 20, 50, 280 } },
        { titleLabel, { 10, 570, 780, 24 } },
    };

    // Both counts must match before the loop, or a child added to the editor without an entry in
    // this table would go unchecked.
    ASSERT_EQ (editor->getNumChildComponents(), (int) numChildren);
    ASSERT_EQ (placements.size(), (size_t) numChildren);

    for (const auto& placement : placements)
    {
        SCOPED_TRACE (placement.child);
        // The Child value serves as the component index, so the table relies on the editor's child
        // order.
        const auto* component = editor->getChildComponent (placement.child);
        EXPECT_EQ (component->getBounds(), placement.bounds);
        EXPECT_TRUE (component->isVisible());
    }
}

TEST_F (EditorLayout, NoChildOverlapsAnotherOrTheGraph)
{
    for (int i = 0; i < editor->getNumChildComponents(); ++i)
    {
        SCOPED_TRACE (i);
        const auto bounds = editor->getChildComponent (i)->getBounds();
        EXPECT_FALSE (bounds.intersects (graphPanel));
        EXPECT_TRUE (editor->getLocalBounds().contains (bounds));

        // Starting j at i + 1 checks each unordered pair once.
        for (int j = i + 1; j < editor->getNumChildComponents(); ++j)
            EXPECT_FALSE (bounds.intersects (editor->getChildComponent (j)->getBounds())) << "with child " << j;
    }
}

TEST_F (EditorLayout, OnlyTheTitleFollowsTheWidth)
{
    const auto meterBounds = child<FlatLevelMeter> (outputMeter).getBounds();

    // Widening by 100 pixels stretches the title from 780 to 880 wide, keeping its 10-pixel
    // margins, while the output meter keeps its bounds.
    editor->setSize (900, 600);

    EXPECT_EQ (child<juce::Label> (titleLabel).getBounds(), juce::Rectangle<int> (10, 570, 880, 24));
    EXPECT_EQ (child<FlatLevelMeter> (outputMeter).getBounds(), meterBounds);
}
