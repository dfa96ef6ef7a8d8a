#pragma once

#include "scores/WebRanking.h"

#include <QWidget>

// One histogram of the ranking viewer: how many participants reached each level, bins from
// "-" on the left to ZF (and beyond) on the right, with a "v" over the selected row's level
// and a small box naming the bin under the pointer.
class LevelHistogram final : public QWidget {
    Q_OBJECT

public:
    explicit LevelHistogram(QWidget* parent = nullptr);

    void SetDistribution(const LevelDistribution& distribution);
    const LevelDistribution& Distribution() const { return m_distribution; }
    // A level that names no bin leaves the mark where it was.
    void SetMarker(const QString& level);
    int MarkerBin() const { return m_marker; }

    // The bar of a bin (empty when its count is 0) and the column the pointer finds it in.
    QRect BarRect(int bin) const;
    QRect ColumnRect(int bin) const;
    // Whether bin 0 stands cut at full height because it outnumbers every other bin.
    bool BinZeroCut() const;

    // The box under the pointer.
    void HoverAt(QPoint point);
    bool TipShown() const { return m_tipBin >= 0; }
    QString TipText() const;
    QRect TipRect() const;
    QFont TipFont() const;
    // The group labels under the bars and where they stand.
    static int GroupCount();
    QString GroupText(int group) const;
    QRect GroupRect(int group) const;
    QFont GroupFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int Left(int bin) const;
    int Largest() const;
    int BarHeight(int bin) const;

    LevelDistribution m_distribution;
    int m_marker = -1;
    int m_tipBin = -1;
};
