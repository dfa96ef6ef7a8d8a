#pragma once

#include "app/ExtraSettings.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// The addresses the record entry and the ranking menu send to: the entry's mail address, the
// entry page and the ranking site's top page, kept in picorant.ini of the data folder.
class SendToDialog final : public QDialog {
    Q_OBJECT

public:
    SendToDialog(const QString& dataDir, int sizeStep, QWidget* parent = nullptr);

    // The menu item and the message button that open the dialog.
    static QString Caption();
    // The answer a test gives the not-configured message to choose the dialog.
    static constexpr int ChooseSettings = 0x00002000; // QMessageBox::Open

    // Runs the dialog modally over owner. True when the addresses were saved; *saved then
    // holds the settings as written.
    static bool Edit(QWidget* owner, const QString& dataDir, int sizeStep, ExtraSettings* saved = nullptr);
    // Says that an address is not configured, with a button for the dialog; true when the user
    // took it and saved, *saved then holding the settings as written.
    static bool Offer(QWidget* parent, const QString& message, const QString& dataDir, int sizeStep,
                      ExtraSettings* saved);

    bool WasSaved() const { return m_saved; }
    const ExtraSettings& Saved() const { return m_extra; }

    void done(int result) override;

private:
    bool SaveAddresses();

    QString m_dataDir;
    ExtraSettings m_extra;
    bool m_saved = false;
    QLineEdit* m_mail = nullptr;
    QLineEdit* m_page = nullptr;
    QLineEdit* m_site = nullptr;
};
