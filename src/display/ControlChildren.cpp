/*
 * Creates every child of the trend control through a local Builder, which turns twip design sizes
 * into pixels with the owner's per-pixel ratios, sets each widget's objectName and gives it the
 * design font. Row members get one widget per tag slot, named name_0 upward. Most children are
 * only sized here; a few get fixed tops or places inside their frames. The date pickers, their
 * buttons and the edit panels start hidden, as does the data label. The two timers get a
 * one-second interval but are not started here.
 */
#include "display/ControlChildren.h"

#include "common/Twips.h"
#include "display/ControlFonts.h"
#include "display/DatePicker.h"
#include "display/ElidedLineEdit.h"
#include "display/ValueBox.h"
#include "chart/FlpGrf.h"
#include "display/LegendLine.h"
#include "display/PausedCaption.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace quorvel {

namespace {

// Design sizes in twips, chosen to read well at 96 dpi with the 8-point design font and to let the four
// tag rows, their values and ranges and the navigation frame sit side by side in a control 1000 pixels wide.
struct TwipSize {
    int width;
    int height;
};
constexpr TwipSize kTimeBox{1500, 315};
constexpr TwipSize kModeBox{1650, 315};
constexpr TwipSize kZoomOutButton{1350, 330};
constexpr TwipSize kClock{2700, 315};
constexpr TwipSize kStatus{3000, 315};
constexpr TwipSize kHistWindow{1650, 330};
// Headings take the time boxes' height, as FontSize gives them, so the design font size changes nothing.
constexpr TwipSize kHeading{1500, 315};
constexpr TwipSize kCursorHeading{1800, 315}; // wide enough for a cursor time "dd mmm yy  hh:nn:ss"
constexpr TwipSize kOption{300, 300};
constexpr TwipSize kTagBox{1350, 300};
constexpr TwipSize kParameterBox{600, 300};
constexpr TwipSize kDescBox{2550, 300};
constexpr TwipSize kValueBox{1050, 300};
constexpr TwipSize kEuBox{750, 300};
constexpr TwipSize kRangeBox{900, 300};
constexpr TwipSize kLegendShape{750, 1260};
constexpr TwipSize kAxisFrame{450, 1260};
constexpr TwipSize kPicker{2850, 330};
constexpr TwipSize kPanelButton{360, 330};
constexpr TwipSize kEditBox{1650, 330};
constexpr TwipSize kParameterCombo{900, 330};
constexpr TwipSize kValueEditBox{1200, 330};
constexpr TwipSize kNavFrame{2940, 1230};
constexpr TwipSize kNavButton{900, 330};
constexpr TwipSize kData{1500, 255};
constexpr int kNavGapTwips = 60;
constexpr int kNavTopTwips = 285;
constexpr int kTopStripTopTwips = 15;
constexpr int kPanelInsideTopTwips = 250;
// (450 - 300) / 2 = 75 twips, which centres a 300-twip option button in the 450-twip axis frame.
constexpr int kAxisButtonLeftTwips = (kAxisFrame.width - kOption.width) / 2;
constexpr int kTimerIntervalMs = 1000;

// Holds the owner and its twip-to-pixel ratios, read once at construction, so every child built
// through one Builder is converted with the same ratios.
class Builder {
public:
    explicit Builder(QWidget* owner) : owner_(owner), perPixelX_(Twips::PerPixelX(*owner)),
                                       perPixelY_(Twips::PerPixelY(*owner)) {}

    template <typename W>
    W* Make(const QString& name, TwipSize size, QWidget* parent = nullptr)
    {
        // Without an explicit parent a widget goes on the owner. Qt then owns it and deletes it
        // with its parent.
        auto* widget = new W(parent ? parent : owner_);
        widget->setObjectName(name);
        widget->setFont(ControlFonts::DesignFont());
        Size(widget, size);
        return widget;
    }

    void Size(QWidget* widget, TwipSize size) const
    {
        // Sizes are twips divided by the ratio, then rounded. With 15 twips per pixel, kTimeBox
        // (1500 x 315) becomes 100 x 21 pixels.
        widget->resize(qRound(size.width / perPixelX_), qRound(size.height / perPixelY_));
    }

    void Place(QWidget* widget, int leftTwips, int topTwips) const
    {
        // Positions convert the same way. At 15 twips per pixel, (100, 15) becomes (7, 1), since
        // 6.67 rounds up.
        widget->move(qRound(leftTwips / perPixelX_), qRound(topTwips / perPixelY_));
    }

    QLineEdit* Box(const QString& name, TwipSize size, const QString& text = {}, QWidget* parent = nullptr)
    {
        auto* box = Make<QLineEdit>(name, size, parent);
        box->setText(text);
        return box;
    }

    QLabel* Label(const QString& name, TwipSize size, const QString& caption, QWidget* parent = nullptr)
    {
        auto* label = Make<QLabel>(name, size, parent);
        label->setText(caption);
        return label;
    }

    QPushButton* Button(const QString& name, TwipSize size, const QString& caption, QWidget* parent = nullptr)
    {
        auto* button = Make<QPushButton>(name, size, parent);
        button->setText(caption);
        return button;
    }

    QPushButton* PictureButton(const QString& name, QStyle::StandardPixmap picture, QWidget* parent = nullptr)
    {
        auto* button = Make<QPushButton>(name, kPanelButton, parent);
        button->setIcon(QApplication::style()->standardIcon(picture));
        return button;
    }

    template <typename W>
    ControlChildren::Row<W> MakeRow(const QString& name, TwipSize size, QWidget* parent = nullptr)
    {
        ControlChildren::Row<W> row{};
        for (int i = 0; i < ControlChildren::kRows; ++i)
            row[i] = Make<W>(name + u'_' + QString::number(i), size, parent);
        return row;
    }

    // A row of boxes for texts that may be longer than the box: they keep their start and show "…".
    ControlChildren::Row<QLineEdit> ElidedRow(const QString& name, TwipSize size)
    {
        ControlChildren::Row<QLineEdit> row{};
        // The array still holds QLineEdit pointers, so callers use the elided boxes like any other
        // row of line edits.
        for (int i = 0; i < ControlChildren::kRows; ++i)
            row[i] = Make<ElidedLineEdit>(name + u'_' + QString::number(i), size);
        return row;
    }

    // The value boxes, which flag a value beyond its range or no valid value beside the number.
    ControlChildren::Row<QLineEdit> ValueRow(const QString& name, TwipSize size)
    {
        ControlChildren::Row<QLineEdit> row{};
        for (int i = 0; i < ControlChildren::kRows; ++i)
            row[i] = Make<ValueBox>(name + u'_' + QString::number(i), size);
        return row;
    }

private:
    QWidget* owner_;
    double perPixelX_;
    double perPixelY_;
};

} // namespace

ControlChildren::ControlChildren(QWidget* owner)
{
    Builder b(owner);
    txtRealTime = b.Box(QStringLiteral("txtRealTime"), kModeBox, QStringLiteral("Real Time"));
    txtRealTime->setReadOnly(true);
    // Only the mode box gets a left here. The other top-strip widgets get just the strip's top and
    // leave their lefts to the layout.
    b.Place(txtRealTime, 100, kTopStripTopTwips);
    cmdZoomOut = b.Button(QStringLiteral("cmdZoomOut"), kZoomOutButton, QStringLiteral("Zoom Out"));
    labelPHDConnectionStatus =
        b.Label(QStringLiteral("labelPHDConnectionStatus"), kStatus, QStringLiteral("PHD Connection Status"));
    labelPHDConnectionStatus->setAutoFillBackground(true);
    txtNow = b.Label(QStringLiteral("txtNow"), kClock, QStringLiteral("-- Now --"));
    txtNow->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The layout moves the top strip sideways only; its line is fixed here.
    for (QWidget* strip : std::initializer_list<QWidget*>{cmdZoomOut, labelPHDConnectionStatus, txtNow})
        b.Place(strip, 0, kTopStripTopTwips);

    // Built directly rather than through the Builder, so the plot gets neither the design font nor
    // a design size here.
    flpGrf = new FlpGrf(owner);
    flpGrf->setObjectName(QStringLiteral("flpGrf"));

    txtStartTime = b.Box(QStringLiteral("txtStartTime"), kTimeBox, QStringLiteral("Start Time"));
    txtEndTime = b.Box(QStringLiteral("txtEndTime"), kTimeBox, QStringLiteral("End Time"));
    // The time boxes only display text, so they are read-only and centred.
    for (QLineEdit* box : {txtStartTime, txtEndTime}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
    }
    dtpkStartTime = b.Make<DatePicker>(QStringLiteral("dtpkStartTime"), kPicker);
    cmdStartTimeOK = b.PictureButton(QStringLiteral("cmdStartTimeOK"), QStyle::SP_DialogApplyButton);
    cmdStartTimeCancel = b.PictureButton(QStringLiteral("cmdStartTimeCancel"), QStyle::SP_DialogCancelButton);
    fraEndTime = b.Make<QGroupBox>(QStringLiteral("fraEndTime"), kPicker);
    // The end picker sits inside fraEndTime, while the start picker sits directly on the owner.
    // Hiding the frame therefore hides the end picker with it, but the start picker has to be
    // hidden by itself.
    dtpkEndTime = b.Make<DatePicker>(QStringLiteral("dtpkEndTime"), kPicker, fraEndTime);
    cmdEndTimeOK = b.PictureButton(QStringLiteral("cmdEndTimeOK"), QStyle::SP_DialogApplyButton);
    cmdEndTimeCancel = b.PictureButton(QStringLiteral("cmdEndTimeCancel"), QStyle::SP_DialogCancelButton);
    for (QWidget* hidden : std::initializer_list<QWidget*>{dtpkStartTime, cmdStartTimeOK, cmdStartTimeCancel,
                                                           fraEndTime, cmdEndTimeOK, cmdEndTimeCancel})
        hidden->hide();

    fraNav = b.Make<QGroupBox>(QStringLiteral("fraNav"), kNavFrame);
    fraNav->setTitle(QStringLiteral("Navigation"));
    cmdLargeLeft = b.Button(QStringLiteral("cmdLargeLeft"), kNavButton, QStringLiteral("Back"), fraNav);
    cmdLeft = b.Button(QStringLiteral("cmdLeft"), kNavButton, QStringLiteral("Back"), fraNav);
    cmdRight = b.Button(QStringLiteral("cmdRight"), kNavButton, QStringLiteral("Forward"), fraNav);
    cmdLargeRight = b.Button(QStringLiteral("cmdLargeRight"), kNavButton, QStringLiteral("Forward"), fraNav);
    cmdStop = b.Button(QStringLiteral("cmdStop"), kNavButton, QStringLiteral("Stop"), fraNav);
    cmdRightNow = b.Button(QStringLiteral("cmdRightNow"), kNavButton, QStringLiteral(">>|"), fraNav);
    // Three columns keep the frame narrow enough to sit beside the rows: backwards on the left, forwards
    // on the right, large steps above small ones; Stop above the jump to the present in the middle.
    const int column = kNavButton.width + kNavGapTwips;
    const int row = kNavButton.height + kNavGapTwips;
    b.Place(cmdLargeLeft, kNavGapTwips, kNavTopTwips);
    b.Place(cmdStop, kNavGapTwips + column, kNavTopTwips);
    b.Place(cmdLargeRight, kNavGapTwips + 2 * column, kNavTopTwips);
    b.Place(cmdLeft, kNavGapTwips, kNavTopTwips + row);
    b.Place(cmdRightNow, kNavGapTwips + column, kNavTopTwips + row);
    b.Place(cmdRight, kNavGapTwips + 2 * column, kNavTopTwips + row);

    cmbHistWindow = b.Make<QComboBox>(QStringLiteral("cmbHistWindow"), kHistWindow);
    // The history window combo and the zoom window box get the same place, left 100 and top 0.
    b.Place(cmbHistWindow, 100, 0);
    txtZoomWindow = b.Box(QStringLiteral("txtZoomWindow"), kHistWindow, QStringLiteral("ZoomWindow"));
    txtZoomWindow->setReadOnly(true);
    b.Place(txtZoomWindow, 100, 0);
    txtCursor = b.Label(QStringLiteral("txtCursor"), kCursorHeading, QStringLiteral("-- Cursor --"));
    labelTag = b.Label(QStringLiteral("labelTag"), kHeading, QStringLiteral("Tag"));
    labelDescription = b.Label(QStringLiteral("labelDescription"), kHeading, QStringLiteral("Description"));
    labelEuHigh = b.Label(QStringLiteral("labelEuHigh"), kRangeBox, QStringLiteral("Eu Hi"));
    labelEuLow = b.Label(QStringLiteral("labelEuLow"), kRangeBox, QStringLiteral("Eu Lo"));
    // The range headings keep kRangeBox's width but take the heading height of 315 twips instead
    // of 300, about 21 pixels at 15 twips per pixel. labelEuHigh then copies that height, so both
    // headings match.
    labelEuLow->resize(labelEuLow->width(), qRound(kHeading.height / Twips::PerPixelY(*owner)));
    labelEuHigh->resize(labelEuHigh->width(), labelEuLow->height());
    txtData = b.Label(QStringLiteral("txtData"), kData, QString());
    txtData->hide();

    optPoint = b.MakeRow<QRadioButton>(QStringLiteral("optPoint"), kOption);
    // The id of each button is its row index, so the group's checked id names the selected slot.
    // QButtonGroup is exclusive by default, so only one row can be checked.
    optPointGroup = new QButtonGroup(owner);
    for (int i = 0; i < kRows; ++i)
        optPointGroup->addButton(optPoint[i], i);
    txtTag = b.ElidedRow(QStringLiteral("txtTag"), kTagBox);
    txtParameter = b.ElidedRow(QStringLiteral("txtParameter"), kParameterBox);
    txtPtDesc = b.ElidedRow(QStringLiteral("txtPtDesc"), kDescBox);
    txtValue = b.ValueRow(QStringLiteral("txtValue"), kValueBox);
    txtEu = b.ElidedRow(QStringLiteral("txtEu"), kEuBox);
    txtEULO = b.MakeRow<QLineEdit>(QStringLiteral("txtEULO"), kRangeBox);
    txtEUHI = b.MakeRow<QLineEdit>(QStringLiteral("txtEUHI"), kRangeBox);
    // Each row starts with a range of 0.0 to 100.0.
    for (int i = 0; i < kRows; ++i) {
        txtEULO[i]->setText(QStringLiteral("0.0"));
        txtEUHI[i]->setText(QStringLiteral("100.0"));
        // Names and ranges are edited through their panels, never typed into the row itself.
        for (QLineEdit* box : {txtTag[i], txtParameter[i], txtPtDesc[i], txtValue[i], txtEu[i], txtEULO[i],
                               txtEUHI[i]})
            box->setReadOnly(true);
        // The numeric boxes are right-aligned so that digits line up down the rows.
        txtValue[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtEULO[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtEUHI[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    shapeLegend = b.Make<QFrame>(QStringLiteral("shapeLegend"), kLegendShape);
    shapeLegend->setFrameShape(QFrame::Box);
    // Each legend line is as wide as the legend shape and 150 twips tall. Their parent is the
    // owner, not shapeLegend.
    lineLegend = b.MakeRow<LegendLine>(QStringLiteral("lineLegend"), TwipSize{kLegendShape.width, 150});
    fraAxisRight = b.Make<QGroupBox>(QStringLiteral("fraAxisRight"), kAxisFrame);
    optAxisRight = b.MakeRow<QRadioButton>(QStringLiteral("optAxisRight"), kOption, fraAxisRight);
    // Every axis button is centred across the frame at 75 twips in. Their tops are all left at 0
    // here.
    for (QRadioButton* button : optAxisRight)
        b.Place(button, kAxisButtonLeftTwips, 0);

    fraTagEdit = b.Make<QGroupBox>(QStringLiteral("fraTagEdit"), kEditBox);
    fraTagEdit->setTitle(QStringLiteral("Tag"));
    txtTagEdit = b.Box(QStringLiteral("txtTagEdit"), kEditBox, QString(), fraTagEdit);
    b.Place(txtTagEdit, 100, kPanelInsideTopTwips);
    cmbParameter = b.Make<QComboBox>(QStringLiteral("cmbParameter"), kParameterCombo, fraTagEdit);
    // The combo is editable, so a parameter outside its list can be typed.
    cmbParameter->setEditable(true);
    cmdTagEditOK = b.PictureButton(QStringLiteral("cmdTagEditOK"), QStyle::SP_DialogApplyButton, fraTagEdit);
    cmdTagEditCancel =
        b.PictureButton(QStringLiteral("cmdTagEditCancel"), QStyle::SP_DialogCancelButton, fraTagEdit);
    // The layout sets the lefts inside the panel; everything sits on the edit box's line.
    for (QWidget* inside : std::initializer_list<QWidget*>{cmbParameter, cmdTagEditOK, cmdTagEditCancel})
        b.Place(inside, 0, kPanelInsideTopTwips);
    // The tag panel starts hidden, along with the editor, combo and buttons inside it.
    fraTagEdit->hide();

    fraValueEdit = b.Make<QGroupBox>(QStringLiteral("fraValueEdit"), kValueEditBox);
    fraValueEdit->setTitle(QStringLiteral("PVEUHI/LO"));
    txtValueEdit = b.Box(QStringLiteral("txtValueEdit"), kValueEditBox, QStringLiteral("0.0"), fraValueEdit);
    b.Place(txtValueEdit, 100, kPanelInsideTopTwips);
    cmdValueEditOK =
        b.PictureButton(QStringLiteral("cmdValueEditOK"), QStyle::SP_DialogApplyButton, fraValueEdit);
    cmdValueEditCancel =
        b.PictureButton(QStringLiteral("cmdValueEditCancel"), QStyle::SP_DialogCancelButton, fraValueEdit);
    for (QWidget* inside : std::initializer_list<QWidget*>{cmdValueEditOK, cmdValueEditCancel})
        b.Place(inside, 0, kPanelInsideTopTwips);
    fraValueEdit->hide();

    // Built on the plot rather than through the Builder, so it receives the design font explicitly
    // afterwards.
    lblPaused = new PausedCaption(*flpGrf);
    lblPaused->setFont(ControlFonts::DesignFont());

    // Both timers belong to the owner and tick once a second once started.
    tmr1sec = new QTimer(owner);
    tmr1sec->setObjectName(QStringLiteral("tmr1sec"));
    tmr1sec->setInterval(kTimerIntervalMs);
    tmrPHDConnect = new QTimer(owner);
    tmrPHDConnect->setObjectName(QStringLiteral("tmrPHDConnect"));
    tmrPHDConnect->setInterval(kTimerIntervalMs);
}

// One widget stands for each row, because every element of a row was made with the same TwipSize.
// labelEuLow is included with its heading height. The order of the 17 entries is the order the
// control records.
std::array<QWidget*, 17> ControlChildren::DesignSizedChildren() const
{
    return {cmbHistWindow, txtTag[0],   txtParameter[0], txtPtDesc[0], txtValue[0],   txtEu[0],
            txtEULO[0],    txtEUHI[0],  txtStartTime,    txtEndTime,   cmdZoomOut,    dtpkStartTime,
            txtTagEdit,    cmbParameter, txtValueEdit,   labelEuLow,   txtRealTime};
}

} // namespace quorvel
