#pragma once

#include <QMainWindow>

namespace quorvel {

class GraphOCX;

// The container's window around its control: a menu bar above it, the control filling the rest at the
// size it was given. The control stays the caller's: it must outlive the window or be taken out first.
class TrendWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char* kPropertiesText = "Properties…";

    explicit TrendWindow(GraphOCX& control, QWidget* parent = nullptr);
    ~TrendWindow() override;

public slots:
    // Opens the control's property page; its changes go to the control on Apply or OK.
    void OpenPropertyPage();

private:
    GraphOCX& control_;
};

} // namespace quorvel
