#pragma once

#include "wordbook/DictionaryList.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The dictionary list editor, opened from the word book: a list of names and web addresses,
// kept in one file that is written after every save and delete.
class frmJishoUrl final : public QDialog {
    Q_OBJECT

public:
    // Reads the list (calling onLoaded with it) before the window is shown.
    frmJishoUrl(const QString& dataDir, int sizeStep, std::function<void(const DictionaryList&)> onLoaded,
                QWidget* parent = nullptr);

    // Modal. onLoaded gets the list after every load (on opening and after each write), so that the
    // word book refills its drop-down (which loses its selection).
    static void Show(QWidget& wordBook, const QString& dataDir, int sizeStep,
                     const std::function<void(const DictionaryList&)>& onLoaded);

    // Where the window opens: 345 twips right of and 615 below the word book's corner.
    static QPoint PlaceAt(const QRect& wordBookFrame);

    enum class Mode { Idle, Editing, Adding };
    Mode CurrentMode() const { return m_mode; }
    const DictionaryList& Entries() const { return m_list; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls(int sizeStep);
    // False when the file could not be read: it is then never written back.
    bool Load();
    void FillList();
    void Select(int row);
    void ShowEntry(int row);
    void ToIdle();
    void AddOrCancel();
    bool Save();
    void Delete();
    // The fields checked as a new or edited entry must be: a name and a web address.
    bool FieldsAcceptable();
    bool Write(const DictionaryList& list);
    bool HandleKey(int key);

    QString m_dataDir;
    std::function<void(const DictionaryList&)> m_onLoaded;
    DictionaryList m_list;
    bool m_readFailed = false;
    QString m_readError;

    Mode m_mode = Mode::Idle;
    int m_selected = -1; // the entry being edited
    QString m_shownName; // as shown when it was selected
    QString m_shownAddress;
    bool m_filling = false;

    QLabel* m_nameHeading = nullptr;
    QLabel* m_addressHeading = nullptr;
    QListWidget* m_entries = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
};
