#pragma once

#include <QBrush>
#include <QWidget>

// The main view's backdrop: the "micro_carbon" image tiled, with a soft light spot towards the upper right.
class RCMainBackgroundView : public QWidget
{
    Q_OBJECT

public:
    explicit RCMainBackgroundView(QWidget *parent = nullptr);

    const QBrush &pattern() const { return m_pattern; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QBrush m_pattern;
};
