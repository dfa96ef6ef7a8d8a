#pragma once

#include "records/RankingRules.h"

#include <QDialog>
#include <QMap>

struct Settings;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The rank-in dialog after a run in normal mode: congratulates a top-15 run and takes the
// name or memo stored with it, or tells a lower run how far it is from 1st and 15th place.
class frmDialog final : public QDialog {
    Q_OBJECT

public:
    // Empties the dialog's scratch text slot of the settings. The difference texts are only
    // shown for runs placed 16th or lower.
    frmDialog(int sizeStep, const InsertResult& result, const QString& preparedText, const QString& diffFirst,
              const QString& diffFifteenth, Settings& settings, QWidget* parent = nullptr);

    // Runs the dialog modally, centred over the main window, and returns the accepted text.
    // (Through MessageBox, so that window tests are not held up: they get the prepared text.)
    static QString AskName(QWidget& mainWindow, int sizeStep, const InsertResult& result,
                           const QString& preparedText, const QString& diffFirst,
                           const QString& diffFifteenth, Settings& settings);

    void PlaceOver(const QWidget& owner);
    // The text the dialog closed with: the typed one after OK or Enter, else the prepared one.
    QString AcceptedText() const { return m_accepted; }

    void reject() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyCase(const InsertResult& result);
    void CentreRankLine();
    bool TooLong(const QString& text) const;
    void ShowLengthWarning();
    // Names the first character the record files cannot hold; false when there is none.
    bool WarnIfNotKept(const QString& text);
    void Confirm();
    void Blink();
    void Firework();

    int m_sizeStep;
    double m_factor;
    QString m_prepared;
    QString m_accepted;

    QLabel* m_starLeft;
    QLabel* m_starRight;
    QLabel* m_headline;
    QLabel* m_number;
    QLabel* m_rankText;
    QLabel* m_instruction;
    QFrame* m_differences;
    QLabel* m_diffFirst;
    QLabel* m_diffFifteenth;
    QLineEdit* m_name;
    QPushButton* m_ok;
    QTimer* m_blinkTimer;
    QTimer* m_fireworkTimer;

    bool m_starsWhite = true;
    int m_tick = 0;        // within the burst, 0 to 6
    int m_burstOffset = 0; // twips outwards from the two starting points
    int m_colourStep = 0;  // bursts completed, for the colour
    // Distance along the diagonal (twips) -> palette entry of the latest point drawn there.
    QMap<int, int> m_points;
};
