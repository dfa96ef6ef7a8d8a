#pragma once

#include "app/ExtraSettings.h"
#include "app/RecordEntry.h"
#include "ui/Layout.h"

#include <QDialog>

#include <functional>

class ClipboardAccess;
class Program;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Shell;
struct Settings;

// The record entry: the user's best records of the four sets with a handle name and the entry
// kind, put on the clipboard as the text of an e-mail to the ranking.
class FormSoufu final : public QDialog {
    Q_OBJECT

public:
    // settings: the handle name, entry kind and mailer choice are read from and kept there.
    // basicRanking: the ranking of the basic set, whose slot 108 names the entry when the
    // settings hold no name. closeGuide: called before the entry is sent, to close the key guide.
    // dataDir: where picorant.ini is, named when an address is missing and written when the
    // user sets the addresses from there.
    FormSoufu(const EntryRecord& record, Settings& settings, const RankingTable& basicRanking,
              const ExtraSettings& extra, const QString& dataDir, Shell& shell, ClipboardAccess& clipboard,
              int sizeStep, std::function<void()> closeGuide = {}, QWidget* parent = nullptr);

    // Reads the four ranking files (a file that cannot be read gives its set no record, and
    // says so) and runs the window modally over the main window. keepOnScreen: opened from the
    // popup menu or READY's keys. frame: the main window's outer minus client size.
    static void Show(QWidget& mainWindow, Program& program, Shell& shell, ClipboardAccess& clipboard,
                     const ExtraSettings& extra, int sizeStep, bool keepOnScreen, const FrameSize& frame,
                     const std::function<void()>& closeGuide = {});

    // Opens the ranking site's top page of picorant.ini in dataDir, or says that none is
    // configured and offers to set it (then opens it).
    static void OpenRankingSite(QWidget& mainWindow, Shell& shell, const QString& dataDir, int sizeStep);

    // Where the window stands: at the main window's left edge, its top the main window's top
    // plus the frame height less the thin rule at the top of the main window's client area.
    static QPoint PlaceAt(const QRect& mainFrame, const FrameSize& frame, int sizeStep);

    // The height factor of each size step.
    static double Factor(int sizeStep);

    const EntryRecord& Record() const { return m_record; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls(int sizeStep);
    void ShowChoices();
    void Send();
    void OpenEntryPage();
    bool OfferSettings(const QString& message);
    void ShowLinks();
    void SetLinkColour(QLabel& link, bool over);

    EntryRecord m_record;
    Settings& m_settings;
    ExtraSettings m_extra;
    QString m_dataDir;
    Shell& m_shell;
    ClipboardAccess& m_clipboard;
    std::function<void()> m_closeGuide;
    int m_sizeStep = DefaultSizeStep;

    QLabel* m_struck = nullptr;
    QLabel* m_mail = nullptr;
    QLabel* m_page = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QRadioButton* m_new = nullptr;
    QRadioButton* m_update = nullptr;
    QRadioButton* m_auto = nullptr;
    QRadioButton* m_manual = nullptr;
    QGroupBox* m_notes = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The messages of addresses that are not configured or cannot be opened. A missing address names
// the data folder's picorant.ini by its full path.
namespace EntryMessages {
inline const QString NoName = QStringLiteral("掲載名を入力してください。");
QString NoMailAddress(const QString& dataDir);
QString NoEntryPage(const QString& dataDir);
QString NoRankingSite(const QString& dataDir);
// An address of another kind than http, https or mailto is never handed to the desktop.
inline const QString NotOpenable = QStringLiteral("このアドレスは開けません：\n");
} // namespace EntryMessages
