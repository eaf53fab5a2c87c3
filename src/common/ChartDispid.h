#pragma once

namespace quorvel {

// Dispatch identifiers of the chart (FlpGrf). The control reaches the chart only through these.
namespace ChartDispid {
inline constexpr int kClearPoints = 3;        // put True: drop every point (end of life, no-connection view)
inline constexpr int kGridStep = 20;          // major grid step of the selected axis (double)
inline constexpr int kSelectAxis = 4;         // 0 time, 1 left, 2 right
inline constexpr int kAxisHidden = 8;         // selected axis drawn without labels (one valid tag)
inline constexpr int kGridShown = 10;
inline constexpr int kGridColour = 11;        // palette index
inline constexpr int kAxisColour = 17;        // palette index
inline constexpr int kAxisDecimals = 18;
inline constexpr int kAxisRangeFixed = 21;
inline constexpr int kAxisMaximum = 22;
inline constexpr int kAxisMinimum = 23;
inline constexpr int kSelectTrace = 33;
inline constexpr int kTraceAxis = 34;
inline constexpr int kTraceColour = 35;       // palette index
inline constexpr int kTraceName = 37;
inline constexpr int kMissingEnabled = 40;    // 1: the trace has a missing-value mark
inline constexpr int kMissingBreaksLine = 41; // 1: a missing point breaks the line
inline constexpr int kMissingValue = 42;      // the mark itself
inline constexpr int kTraceLineStyle = 48;    // 0 solid
inline constexpr int kTraceLineWidth = 49;    // in device-independent pixels
inline constexpr int kTraceCount = 52;        // NumTags + 1; trace 0 carries time
inline constexpr int kFontBold = 55;
inline constexpr int kFont = 58;              // "Family,size"
inline constexpr int kFontSize = 59;
inline constexpr int kBackColour = 71;        // palette index
inline constexpr int kPlotBackColour = 72;    // palette index
inline constexpr int kFrameColour = 73;       // palette index
inline constexpr int kOverlayShown = 78;
inline constexpr int kBorderStyle = 85;
inline constexpr int kStepUnit = 137;         // 1 hours, 2 minutes, 3 seconds
inline constexpr int kRightAxisInUse = 150;
inline constexpr int kOverlayPen = 181;       // method: colour index, 0, 0, 1, 1
inline constexpr int kEnableOverlay = 187;    // method: 1
inline constexpr int kCreateShape = 189;      // method: kind, x1, y1, x2, y2 -> handle
inline constexpr int kMoveShape = 191;        // method: x, y
inline constexpr int kRedraw = 192;           // method
inline constexpr int kEnableMouseEvents = 194; // method: two arguments
inline constexpr int kSelectShape = 195;      // method: handle
inline constexpr int kMoveBoxCorner = 196;    // method: 5, x, y
inline constexpr int kAnswerLabel = 198;      // method: text
inline constexpr int kPositionToValue = 204;  // method: position, axis -> double
inline constexpr int kLabelFormat = 210;
inline constexpr int kColourToIndex = 213;    // method: colour -> palette index
inline constexpr int kPlotTop = 236;          // -> pixels
inline constexpr int kPlotRight = 237;
inline constexpr int kPlotLeft = 238;
inline constexpr int kPlotBottom = 239;
inline constexpr int kPointValue = 261;       // indexed by (point from 1, trace)
inline constexpr int kIndexToColour = 268;    // method: palette index -> colour
inline constexpr int kStockBackColour = -501; // palette index

inline constexpr int kStepUnitHours = 1;
inline constexpr int kStepUnitMinutes = 2;
inline constexpr int kStepUnitSeconds = 3;
inline constexpr int kShapeBox = 1;
inline constexpr int kShapeLine = 3;
inline constexpr int kBoxCornerHandle = 5;
inline constexpr double kMissingMark = -999999.0;
} // namespace ChartDispid

} // namespace quorvel
