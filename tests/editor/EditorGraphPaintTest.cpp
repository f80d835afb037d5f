/*
 * Paints the editor's level graph into images and checks its pixels: the panel and grid, the grid
 * labels, the dashed threshold lines, the level traces and the legend. SetUp paints emptyGraph
 * before any history step, and tests compare later paintings with it. lineCentre finds the row a
 * drawn line sits on, and rightmostChange finds where a trace ends. History advances through
 * historySteps, at two timer ticks per sample. The cases imply a panel from x 56 to 743 and y 320
 * to 559, with 0 dB at its top and 4 pixels per dB downward.
 */
#include "EditorFixture.h"

#include "processor/ParameterIds.h"

#include <cmath>

namespace
{
const juce::Colour panelColour { 0xff0d1117 };
const juce::Colour gridColour { 0xff1e2a3a };

// Sums the absolute red, green and blue differences and ignores alpha, giving a range of 0 to 765.
// For example, the panel and grid colours differ by 17 + 25 + 35 = 77.
int difference (juce::Colour a, juce::Colour b)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
           + std::abs (a.getBlue() - b.getBlue());
}

bool isClose (juce::Colour actual, juce::Colour expected, int tolerance)
{
    return difference (actual, expected) <= tolerance;
}

// Where a horizontal line drawn between two images lies in column x: the rows weighted by how much they
// changed. The faint fills under the traces change too little to count.
float lineCentre (const juce::Image& before, const juce::Image& after, int x, int fromY, int toY)
{
    // Changes below this count as faint fills and are not weighed.
    constexpr int minimumChange = 100;
    float weightedRows = 0.0f, totalWeight = 0.0f;

    for (int y = fromY; y <= toY; ++y)
    {
        const auto change = difference (before.getPixelAt (x, y), after.getPixelAt (x, y));

        if (change >= minimumChange)
        {
            // Each row is weighted at its pixel centre. For example, a line covering rows 415 and
            // 416 equally gives (415.5 + 416.5) / 2 = 416.
            weightedRows += (float) change * ((float) y + 0.5f);
            totalWeight += (float) change;
        }
    }

    // Returns -1 when no row changed enough, which lies far outside any expected row.
    return totalWeight > 0.0f ? weightedRows / totalWeight : -1.0f;
}

// The right-most column that changed between two images within the given rows, or -1.
int rightmostChange (const juce::Image& before, const juce::Image& after, int fromY, int toY)
{
    // Scans columns from the right, so the first column with any change in the rows is the
    // right-most.
    for (int x = after.getWidth() - 1; x >= 0; --x)
        for (int y = fromY; y <= toY; ++y)
            if (difference (before.getPixelAt (x, y), after.getPixelAt (x, y)) > 0)
                return x;

    return -1;
}
} // namespace

class EditorGraphPaint : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        emptyGraph = paintEditorSurface();
    }

    // A step is one history sample, and the tests assume it takes two timer ticks.
    void historySteps (int count) { tick (2 * count); }

    juce::Image emptyGraph;
};

TEST_F (EditorGraphPaint, EmptyGraphShowsPanelGridAndNothingElse)
{
    // Grid lines every 40 rows, from the panel's top at 320 to 560, just below its last row.
    const std::vector<int> gridRows { 560, 520, 480, 440, 400, 360, 320 };

    for (int y = 300; y < 600; ++y)
    {
        SCOPED_TRACE (y);
        const auto isGridRow = std::find (gridRows.begin(), gridRows.end(), y) != gridRows.end();
        const auto insidePanel = y >= 320 && y < 560;
        const auto expected = isGridRow ? gridColour : (insidePanel ? panelColour : juce::Colours::black);

        // The panel's outermost columns are checked clear of its rounded corners.
        const auto inCornerRows = insidePanel && ! isGridRow && (y < 326 || y >= 554);
        // In the six rows at each end of the panel, only the middle column is checked, since its
        // rounded corners leave the outermost columns unfilled there.
        const auto columns = inCornerRows ? std::vector<int> { 300 } : std::vector<int> { 56, 300, 743 };

        for (const auto x : columns)
            EXPECT_EQ (emptyGraph.getPixelAt (x, y), expected) << "at x " << x;

        // Columns 55 and 744 lie just outside the panel and must stay black.
        EXPECT_EQ (emptyGraph.getPixelAt (55, y), juce::Colours::black);
        EXPECT_EQ (emptyGraph.getPixelAt (744, y), juce::Colours::black);
    }
}

TEST_F (EditorGraphPaint, GridLabelsStandLeftOfTheirLines)
{
    for (const auto y : { 560, 520, 480, 440, 400, 360, 320 })
    {
        SCOPED_TRACE (y);
        bool labelDrawn = false;

        // Any non-black pixel in x 20 to 53, within six rows of the grid line, counts as its
        // label.
        for (int x = 20; x < 54; ++x)
            for (int row = y - 6; row < y + 6; ++row)
                labelDrawn = labelDrawn || emptyGraph.getPixelAt (x, row) != juce::Colours::black;

        EXPECT_TRUE (labelDrawn);
    }
}

TEST_F (EditorGraphPaint, ThresholdLinesFollowTheNewestSamples)
{
    struct Case
    {
        float lowThreshold, compThreshold;
        float lowLineY, compLineY;
    };

    // The line rows follow 320 minus 4 per dB: -24 dB gives 416, -30 dB gives 440 and -48 dB gives
    // 512.
    const std::vector<Case> cases {
        { -24.0f, 0.0f, 416.0f, 320.0f },
        { -48.0f, -30.0f, 512.0f, 440.0f },
        { -12.0f, -48.0f, 368.0f, 512.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lowThreshold);
        setParameter (ParameterIds::lowThreshold, c.lowThreshold);
        setParameter (ParameterIds::compThreshold, c.compThreshold);
        // One step is enough for the newest sample to carry the new thresholds.
        historySteps (1);
        const auto graph = paintEditorSurface();

        // Levels at the floor keep the traces on the bottom edge, clear of both lines.
        const auto lowY = juce::roundToInt (c.lowLineY);
        const auto compY = juce::roundToInt (c.compLineY);

        // Dashes of 6 every 10 pixels from the panel's left edge; the last ends at 742.
        for (const auto x : { 60, 259, 739 })
        {
            EXPECT_NEAR (lineCentre (emptyGraph, graph, x, lowY - 4, lowY + 4), c.lowLineY, 0.5f) << "at x " << x;
            EXPECT_NEAR (lineCentre (emptyGraph, graph, x, compY - 4, compY + 4), c.compLineY, 0.5f) << "at x " << x;
        }

        // These columns fall in gaps, including 743 after the last dash, and must be left as the
        // empty graph had them.
        for (const auto gapX : { 63, 264, 743 })
        {
            EXPECT_EQ (graph.getPixelAt (gapX, lowY), emptyGraph.getPixelAt (gapX, lowY)) << "at x " << gapX;
            EXPECT_EQ (graph.getPixelAt (gapX, compY), emptyGraph.getPixelAt (gapX, compY)) << "at x " << gapX;
        }
    }
}

TEST_F (EditorGraphPaint, TracesEndAtTheNewestSample)
{
    struct Case
    {
        int historySteps;
        float endX;
    };

    // 56 + 688 x (n - 1) / 239 for n samples; the history holds at most 240.
    const std::vector<Case> cases { { 2, 58.88f }, { 100, 340.98f }, { 240, 744.0f }, { 300, 744.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.historySteps);
        // Reopening the editor starts an empty history for each case.
        closeEditor();
        openEditor();

        processor.inputLevelDb = -30.0f;
        processor.outputLevelDb = -30.0f;
        historySteps (c.historySteps);
        const auto graph = paintEditorSurface();

        // The level traces run along y 440, well away from the threshold lines at 320 and 416.
        const auto rightmost = rightmostChange (emptyGraph, graph, 430, 450);
        EXPECT_NEAR ((float) rightmost, c.endX, 1.5f);
        EXPECT_NEAR (lineCentre (emptyGraph, graph, 57, 430, 450), 440.0f, 0.6f);
    }
}

TEST_F (EditorGraphPaint, OneSampleDrawsNoTrace)
{
    processor.inputLevelDb = -30.0f;
    processor.outputLevelDb = -30.0f;
    historySteps (1);

    // Rows 421 to 559 lie below the default low threshold line at 416, so any drawing there would
    // be a trace.
    EXPECT_EQ (rightmostChange (emptyGraph, paintEditorSurface(), 421, 559), -1);
}

TEST_F (EditorGraphPaint, TracesAreClampedToThePanel)
{
    struct Case
    {
        float inputLevel, lowBoost;
        float measuredY;
    };

    // The output trace stays at -30 dB (y 440); the measured trace is whichever of the others leaves 440.
    const std::vector<Case> cases {
        { 12.0f, 9.0f, 320.0f },
        { -90.0f, 9.0f, 560.0f },
        { -15.0f, 9.0f, 380.0f },
        { -30.0f, 30.0f, 320.0f },
        { -30.0f, -5.0f, 560.0f },
        { -30.0f, 4.5f, 500.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.inputLevel) + " dB in, " + juce::String (c.lowBoost) + " dB lift");
        closeEditor();
        openEditor();

        // Both threshold lines at y 512, clear of every measured row.
        setParameter (ParameterIds::compThreshold, -48.0f);
        setParameter (ParameterIds::lowThreshold, -48.0f);
        processor.inputLevelDb = c.inputLevel;
        processor.outputLevelDb = -30.0f;
        processor.lowBoostDb = c.lowBoost;
        // Twenty samples reach about x 110, past the column measured at 100.
        historySteps (20);

        const auto y = juce::roundToInt (c.measuredY);
        EXPECT_NEAR (lineCentre (emptyGraph, paintEditorSurface(), 100, y - 5, y + 5), c.measuredY, 0.6f);
    }
}

TEST_F (EditorGraphPaint, LegendNamesEachTraceAndLine)
{
    struct Row
    {
        juce::Colour colour;
        bool dashed;
    };

    const std::vector<Row> rows {
        { juce::Colour (0xff4cc96a), false },
        { juce::Colour (0xffd4c84a), false },
        { juce::Colour (0xffe05a5a), false },
        { juce::Colour (0xffe8e8e8), true },
        { juce::Colour (0xffe8a84a), true },
    };

    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (i);
        // Legend swatches sit 15 rows apart, starting at row 332.
        const auto swatchY = 332 + 15 * (int) i;
        const auto& row = rows[i];

        if (row.dashed)
        {
            // A 1.5-pixel line centred on a pixel boundary covers two rows by three quarters each.
            const auto partly = panelColour.overlaidWith (row.colour.withAlpha (0.75f * 0.75f));
            // Columns inside the dashes are partly covered; columns 672 and 679 fall in gaps and
            // keep the panel colour.
            for (const auto x : { 667, 670, 674, 677 })
                EXPECT_TRUE (isClose (emptyGraph.getPixelAt (x, swatchY), partly, 8)) << "at x " << x;
            for (const auto x : { 672, 679 })
                EXPECT_EQ (emptyGraph.getPixelAt (x, swatchY), panelColour) << "at x " << x;
        }
        else
        {
            // A solid swatch covers both rows at 0.85 alpha, and it ends before x 680.
            const auto solid = panelColour.overlaidWith (row.colour.withAlpha (0.85f));
            for (const auto x : { 666, 673, 679 })
            {
                EXPECT_TRUE (isClose (emptyGraph.getPixelAt (x, swatchY - 1), solid, 6)) << "at x " << x;
                EXPECT_TRUE (isClose (emptyGraph.getPixelAt (x, swatchY), solid, 6)) << "at x " << x;
            }
            EXPECT_EQ (emptyGraph.getPixelAt (680, swatchY), panelColour);
        }

        bool textDrawn = false;
        // Any pixel in x 684 to 739 on the swatch row that differs from the panel counts as the
        // legend text.
        for (int x = 684; x < 740; ++x)
            textDrawn = textDrawn || emptyGraph.getPixelAt (x, swatchY) != panelColour;
        EXPECT_TRUE (textDrawn);
    }
}
