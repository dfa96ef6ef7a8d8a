#pragma once

#include "practice/KeyMap.h"
#include "ui/Layout.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <array>

struct RunText;

// The key guide: the 52 keys of a JIS keyboard, each in the colour of the finger that types
// it. During a run it marks in red the key of the next character, or in the missed-only mode
// the key of a character just missed, together with the Shift the character needs.
// A tool window of the main window, so it stays above it; it hands the focus straight back,
// so typing goes on there. Where windows cannot be placed it is a part of the main window. One widget paints
// all keys: a keystroke repaints only the keys whose mark changes.
class KeyGuid final : public QWidget {
    Q_OBJECT

public:
    explicit KeyGuid(QWidget* owner);

    // Keys, font and window size for a size step (1 to 5).
    void ApplySize(int sizeStep);
    // Left at the owner's left, top on the owner's lower thin bar (given in client twips).
    void PlaceOver(const QRect& ownerFrame, const FrameSize& frame, double barTopTwips);
    // A part of the owner's window from now on, in place of a window of its own; its place is
    // then the owner's layout's.
    void Embed(QWidget& surface);
    bool Embedded() const { return m_embedded; }
    // false: every next key is marked; true: only a missed key.
    void SetMissedOnly(bool on) { m_missedOnly = on; }
    bool MissedOnly() const { return m_missedOnly; }

    // The calls of a run; a closed guide ignores them and opens again with no key marked.
    // Every key back to its own colour, then, unless only missed keys are guided or the text
    // is done (position 400), the key of the character at position and its Shift marked.
    void ShowGuide(const RunText& text, int position);
    // The key of the missed character at position and its Shift marked as well.
    void MarkMissedKey(const RunText& text, int position);
    void MarkBackSpace();
    // Every key back to its own colour.
    void RestoreGuide();

    int SizeStep() const { return m_sizeStep; }
    QRect KeyRect(int key) const { return m_keys[key]; }
    QColor KeyColour(int key) const;
    QList<int> MarkedKeys() const;
    const QFont& CaptionFont() const { return m_font; }

    // The keyboard as this window lays it out at a size step, for other pictures of the keys.
    static QRect KeyRectAt(int key, int sizeStep);
    static QSize ClientSizeAt(int sizeStep);
    static QFont CaptionFontAt(int sizeStep);
    // The caption on a key as any font draws it: the JIS yen key types a backslash, which only
    // Japanese legacy fonts draw as a yen sign.
    static QString CaptionAt(int key);

signals:
    // The window closed: by its close box or by close().
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QColor OwnColour(int key) const;
    void SetMarked(int key, bool marked);
    // The main window: the guide's parent, or the window it is a part of.
    QWidget* Owner() const;
    void GiveFocusBack();
    void ForwardKey(QKeyEvent* event);

    int m_sizeStep = DefaultSizeStep;
    bool m_missedOnly = false;
    bool m_embedded = false;
    std::array<QRect, KeyCount> m_keys{};
    std::array<bool, KeyCount> m_marked{};
    std::array<QString, KeyCount> m_captions;
    // The captions laid out once per size: a keystroke repaints a few keys at most.
    std::array<QStaticText, KeyCount> m_glyphs;
    QFont m_font;
};
