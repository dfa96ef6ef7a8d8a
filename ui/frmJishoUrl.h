#pragma once

#include "wordbook/DictionaryList.h"

#include <QDialog>

#include <functional>

class QWidget;

// The dictionary list editor, opened from the word book.
class frmJishoUrl final : public QDialog {
    Q_OBJECT

public:
    frmJishoUrl(const QString& dataDir, int sizeStep, QWidget* parent = nullptr);

    // Modal. onLoaded gets the list after every load (on opening and after each write), so that the
    // word book refills its drop-down (which loses its selection).
    static void Show(QWidget& wordBook, const QString& dataDir, int sizeStep,
                     const std::function<void(const DictionaryList&)>& onLoaded);

private:
    QString m_dataDir;
    int m_sizeStep;
};
