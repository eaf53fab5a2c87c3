/*
 * Wraps a control it does not own in a main window with File, Source, History and Control menus.
 * The menus ask the user only through `prompts_`, so tests can replace the dialogs. Their checked
 * items stay in step with the control through its DataSourceChanged and HistoryWindowChanged
 * signals. `propertiesFile_` remembers the file last opened or saved for Save properties, and a
 * change of source runs Restart so the tags are defined again on the new source.
 */
#include "TrendWindow.h"

#include "DemoHost.h"
#include "DialogPrompts.h"
#include "PngFile.h"
#include "TextFile.h"
#include "PropertyFile.h"
#include "control/GraphOCX.h"
#include "control/PropertyPageDialog.h"
#include "sources/HistoryDefLoader.h"

#include <QActionGroup>
#include <QMenuBar>

namespace quorvel {

namespace {
const QString kPropertyFilter = QStringLiteral("Property files (*.ini);;All files (*)");
const QString kPictureFilter = QStringLiteral("PNG pictures (*.png)");
constexpr const char* kSuggestedPicture = "quorvel-trend.png";
const QString kTableFilter = QStringLiteral("CSV tables (*.csv)");
constexpr const char* kSuggestedTable = "quorvel-trend.csv";
constexpr const char* kSuggestedProperties = "quorvel-trend.ini";
} // namespace

TrendWindow::TrendWindow(GraphOCX& control, QWidget* parent)
    : QMainWindow(parent)
    , control_(control)
    , prompts_(std::make_unique<DialogPrompts>())
{
    setObjectName(QStringLiteral("TrendWindow"));
    setWindowTitle(control.windowTitle());
    AddFileMenu();
    AddSourceMenu();
    AddHistoryMenu();
    QMenu* controlMenu = menuBar()->addMenu(QStringLiteral("&Control"));
    QAction* properties = controlMenu->addAction(QString::fromUtf8(kPropertiesText), this, &TrendWindow::OpenPropertyPage);
    properties->setObjectName(QStringLiteral("actionProperties"));

    // The window grows by the menu bar, so the control keeps the size it was given.
    const QSize controlSize = control.size();
    // The size is read first because from here on the window's layout sets the control's geometry.
    setCentralWidget(&control);
    resize(controlSize.width(), controlSize.height() + menuBar()->sizeHint().height());
}

TrendWindow::~TrendWindow()
{
    // The control is not the window's to delete.
    if (centralWidget() == &control_)
        takeCentralWidget()->setParent(nullptr);
}

void TrendWindow::SetPrompts(std::unique_ptr<TrendPrompts> prompts) { prompts_ = std::move(prompts); }

void TrendWindow::AddFileMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&File"));
    menu->addAction(QString::fromUtf8("&Open properties…"), this, &TrendWindow::OpenProperties)
        ->setObjectName(QStringLiteral("actionOpenProperties"));
    menu->addAction(QStringLiteral("&Save properties"), this, &TrendWindow::SaveProperties)
        ->setObjectName(QStringLiteral("actionSaveProperties"));
    menu->addAction(QString::fromUtf8("&Export PNG…"), this, &TrendWindow::ExportPicture)
        ->setObjectName(QStringLiteral("actionExportPng"));
    menu->addAction(QString::fromUtf8("Export &CSV…"), this, &TrendWindow::ExportCsv)
        ->setObjectName(QStringLiteral("actionExportCsv"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("E&xit"), this, &QWidget::close)->setObjectName(QStringLiteral("actionExit"));
}

void TrendWindow::AddSourceMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Source"));
    sourceGroup_ = new QActionGroup(this);
    QAction* historian = menu->addAction(QStringLiteral("&Historian"), this, &TrendWindow::UseHistorian);
    historian->setObjectName(QStringLiteral("actionSourceHistorian"));
    QAction* web = menu->addAction(QString::fromUtf8("&Web server…"), this, &TrendWindow::UseWebServer);
    web->setObjectName(QStringLiteral("actionSourceWeb"));
    // Both go into one exclusive group, so checking one unchecks the other.
    for (QAction* action : {historian, web}) {
        action->setCheckable(true);
        sourceGroup_->addAction(action);
    }
    connect(&control_, &GraphOCX::DataSourceChanged, this, &TrendWindow::ShowDataSource);
    // Called once here so the menu shows the source the control starts with, before any change
    // signal.
    ShowDataSource();
}

void TrendWindow::AddHistoryMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&History"));
    menu->setObjectName(QStringLiteral("menuHistory"));
    windowGroup_ = new QActionGroup(this);
    // The windows the control offers in its list, read from the same file.
    std::vector<HistoryDef> windows;
    // The loader's result is not checked: the menu gets one item per definition left in `windows`,
    // and none when it stays empty.
    HistoryDefLoader::Load(HistoryDefLoader::DefaultPath(), windows);
    for (const HistoryDef& def : windows) {
        const QString window = def.Window();
        QAction* action = menu->addAction(def.Description(), this, [this, window] { control_.SetHistoryWindow(window); });
        action->setCheckable(true);
        // The window text stored on the action is what ShowHistoryWindow compares with the
        // control's window.
        action->setData(window);
        windowGroup_->addAction(action);
    }
    connect(&control_, &GraphOCX::HistoryWindowChanged, this, &TrendWindow::ShowHistoryWindow);
    ShowHistoryWindow();
}

void TrendWindow::ShowDataSource()
{
    const bool web = control_.DataSource() == GraphOCX::DataSrcWeb;
    // The index follows the order the actions were added, Historian then Web; any source other
    // than DataSrcWeb checks Historian.
    sourceGroup_->actions().at(web ? 1 : 0)->setChecked(true);
}

void TrendWindow::ShowHistoryWindow()
{
    const QString window = control_.HistoryWindow();
    // Every item is set, checked or not, by comparing its stored text with the control's window.
    for (QAction* action : windowGroup_->actions())
        action->setChecked(action->data().toString() == window);
}

void TrendWindow::OpenPropertyPage() { PropertyPageDialog::Open(control_, this); }

void TrendWindow::OpenProperties()
{
    const QString file = prompts_->OpenFileName(this, QStringLiteral("Open properties"), kPropertyFilter);
    if (file.isEmpty())
        return;
    QString error;
    QString keptBecause;
    // A failed read reports the error and keeps the remembered file as it was.
    if (!PropertyFile::Read(control_, file, error, keptBecause)) {
        prompts_->Problem(this, error);
        return;
    }
    if (!keptBecause.isEmpty()) {
        // Saving over it would replace the keys after the bad one with defaults.
        prompts_->Problem(this, QStringLiteral("%1: %2; Save properties will ask for another file").arg(file, keptBecause));
        // Cleared so that the next Save properties asks for a file instead of overwriting this
        // one.
        propertiesFile_.clear();
        return;
    }
    propertiesFile_ = file;
}

void TrendWindow::SaveProperties()
{
    // With a remembered file, the save goes there without asking.
    QString file = propertiesFile_;
    if (file.isEmpty())
        file = prompts_->SaveFileName(this, QStringLiteral("Save properties"), QString::fromLatin1(kSuggestedProperties),
                                      kPropertyFilter);
    // Empty when the user cancelled the question.
    if (file.isEmpty())
        return;
    QString error;
    if (!PropertyFile::Write(control_, file, error)) {
        prompts_->Problem(this, error);
        return;
    }
    propertiesFile_ = file;
}

void TrendWindow::ExportPicture()
{
    const QString file = prompts_->SaveFileName(this, QStringLiteral("Export PNG"),
                                                QString::fromLatin1(kSuggestedPicture), kPictureFilter);
    if (file.isEmpty())
        return;
    QString error;
    // The picture is of the control alone, without the menu bar.
    if (!PngFile::Save(control_.grab().toImage(), file, error))
        prompts_->Problem(this, QStringLiteral("could not write %1: %2").arg(file, error));
}

void TrendWindow::ExportCsv()
{
    const QString file = prompts_->SaveFileName(this, QStringLiteral("Export CSV"),
                                                QString::fromLatin1(kSuggestedTable), kTableFilter);
    if (file.isEmpty())
        return;
    QString error;
    // The CSV text is built whole by the control, then written all at once or not at all by
    // TextFile.
    if (!TextFile::Save(control_.ShownRangeCsv(), file, error))
        prompts_->Problem(this, QStringLiteral("could not write %1: %2").arg(file, error));
}

void TrendWindow::UseHistorian()
{
    control_.SetDataSource(GraphOCX::DataSrcPHD);
    Restart();
}

void TrendWindow::UseWebServer()
{
    const std::optional<QString> url = prompts_->Text(this, QStringLiteral("Web server"),
                                                      QStringLiteral("Address of the web history server:"),
                                                      control_.BaseURL());
    // A click has already moved the group's check to Web, so a cancel or a blank address puts it
    // back on the control's real source.
    if (!url || url->trimmed().isEmpty()) {
        ShowDataSource(); // cancelled: the source stays as it was
        return;
    }
    control_.SetBaseURL(url->trimmed());
    control_.SetDataSource(GraphOCX::DataSrcWeb);
    // The address is stored before the source is switched, and the tags are defined again only
    // after both.
    Restart();
}

void TrendWindow::Restart()
{
    // The control only fetches when its tags are defined: the host defines them on the new source.
    if (host_)
        host_->Connect();
    else
        control_.DefineTags();
}

} // namespace quorvel
