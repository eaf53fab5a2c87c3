#pragma once

#include <QMainWindow>
#include <memory>

class QActionGroup;
class QMenu;

namespace quorvel {

class DemoHost;
class GraphOCX;
class TrendPrompts;

// The container's window around its control: a menu bar above it (the property file and a picture, the
// data source, the history window, the property page), the control filling the rest at the size it was
// given. The control stays the caller's: it must outlive the window or be taken out first.
class TrendWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char* kPropertiesText = "Properties…";

    explicit TrendWindow(GraphOCX& control, QWidget* parent = nullptr);
    ~TrendWindow() override;

    // The host that defines the tags again when the data source changes; none leaves that to the user.
    void SetHost(DemoHost* host) { host_ = host; }
    // How the menus ask the user; Qt's standard dialogs unless replaced.
    void SetPrompts(std::unique_ptr<TrendPrompts> prompts);
    // The property file that "Save properties" writes (the one last opened or saved).
    void SetPropertiesFile(const QString& file) { propertiesFile_ = file; }
    QString PropertiesFile() const { return propertiesFile_; }

public slots:
    // Opens the control's property page; its changes go to the control on Apply or OK.
    void OpenPropertyPage();
    void OpenProperties();
    void SaveProperties();
    void ExportPicture();
    // The shown range of every defined tag as a CSV table.
    void ExportCsv();
    void UseHistorian();
    void UseWebServer();

private:
    void AddFileMenu();
    void AddSourceMenu();
    void AddHistoryMenu();
    // The menus show what the control holds, however it was changed (menu, page, file or script).
    void ShowDataSource();
    void ShowHistoryWindow();
    void Restart();

    GraphOCX& control_;
    DemoHost* host_ = nullptr;
    std::unique_ptr<TrendPrompts> prompts_;
    QString propertiesFile_;
    QActionGroup* sourceGroup_ = nullptr;
    QActionGroup* windowGroup_ = nullptr;
};

} // namespace quorvel
