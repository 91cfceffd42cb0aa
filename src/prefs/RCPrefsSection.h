// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

// A part of the general pane that is a widget of its own: rows of a title, a field and a button in three
// columns that continue the pane's grid, with its spacing and without margins of its own.
class RCPrefsSection : public QWidget
{
    Q_OBJECT

public:
    explicit RCPrefsSection(QWidget *parent = nullptr);

    QGridLayout *grid() const { return m_grid; }

    // Gives the title and button columns (0 and 2) of every grid the width of the widest shown control that
    // fills such a cell alone in any of them, so that titles, fields and buttons line up as in one grid.
    static void alignColumns(const QList<QGridLayout *> &grids);

private:
    QGridLayout *m_grid;
};
