#pragma once

#include "common/TagSlots.h"

#include <QTimer>
#include <array>

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quorvel {

class DatePicker;
class FlpGrf;
class LegendLine;
class PausedCaption;

// The fixed set of child controls of the trend control, created once with their names, design texts
// and design sizes. Every child carries its name as objectName (array elements as name_i), so the
// script host and tests find them by name. Positions are the layout's business, not this class's.
class ControlChildren {
public:
    static constexpr int kRows = kTagSlots;
    template <typename T>
    using Row = std::array<T*, kRows>;

    explicit ControlChildren(QWidget* owner);

    QLineEdit* txtRealTime;
    QPushButton* cmdZoomOut;
    QLabel* labelPHDConnectionStatus;
    QLabel* txtNow;
    FlpGrf* flpGrf;
    QLineEdit* txtStartTime;
    QLineEdit* txtEndTime;
    DatePicker* dtpkStartTime;
    QPushButton* cmdStartTimeOK;
    QPushButton* cmdStartTimeCancel;
    QGroupBox* fraEndTime;
    DatePicker* dtpkEndTime;
    QPushButton* cmdEndTimeOK;
    QPushButton* cmdEndTimeCancel;
    QGroupBox* fraNav;
    QPushButton* cmdStop;
    QPushButton* cmdLeft;
    QPushButton* cmdRight;
    QPushButton* cmdLargeLeft;
    QPushButton* cmdLargeRight;
    QPushButton* cmdRightNow;
    QComboBox* cmbHistWindow;
    QLineEdit* txtZoomWindow;
    QLabel* txtCursor;
    QLabel* labelTag;
    QLabel* labelDescription;
    QLabel* labelEuHigh;
    QLabel* labelEuLow;
    QLabel* txtData;
    Row<QRadioButton> optPoint;
    QButtonGroup* optPointGroup;
    Row<QLineEdit> txtTag;
    Row<QLineEdit> txtParameter;
    Row<QLineEdit> txtPtDesc;
    Row<QLineEdit> txtValue;
    Row<QLineEdit> txtEu;
    Row<QLineEdit> txtEULO;
    Row<QLineEdit> txtEUHI;
    QFrame* shapeLegend;
    Row<LegendLine> lineLegend;
    QGroupBox* fraAxisRight;
    Row<QRadioButton> optAxisRight;
    QGroupBox* fraTagEdit;
    QLineEdit* txtTagEdit;
    QComboBox* cmbParameter;
    QPushButton* cmdTagEditOK;
    QPushButton* cmdTagEditCancel;
    QGroupBox* fraValueEdit;
    QLineEdit* txtValueEdit;
    QPushButton* cmdValueEditOK;
    QPushButton* cmdValueEditCancel;
    // Beyond the described children: the caption over the plot while the trend is not live.
    PausedCaption* lblPaused;
    QTimer* tmr1sec;
    QTimer* tmrPHDConnect;

    // The children whose design height and width the control records at start, in the recorded order.
    std::array<QWidget*, 17> DesignSizedChildren() const;
};

} // namespace quorvel
