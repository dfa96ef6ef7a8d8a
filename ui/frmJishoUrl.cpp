#include "ui/frmJishoUrl.h"

#include "ui/MessageBox.h"

frmJishoUrl::frmJishoUrl(const QString& dataDir, int sizeStep, QWidget* parent)
    : QDialog(parent), m_dataDir(dataDir), m_sizeStep(sizeStep) {
    setWindowTitle(QStringLiteral("辞書URL編集"));
}

void frmJishoUrl::Show(QWidget& wordBook, const QString& dataDir, int sizeStep,
                       const std::function<void(const DictionaryList&)>& onLoaded) {
    DictionaryList list;
    QString error;
    if (ReadDictionaryList(dataDir, &list, &error) && onLoaded)
        onLoaded(list);
    frmJishoUrl dialog(dataDir, sizeStep, &wordBook);
    MessageBox::Exec(dialog, dialog.windowTitle());
}
