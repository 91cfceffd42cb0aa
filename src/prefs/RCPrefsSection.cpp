// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs/RCPrefsSection.h"

#include <QGridLayout>

#include <algorithm>
#include <array>

RCPrefsSection::RCPrefsSection(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(6);
    m_grid->setColumnStretch(1, 1);
}

void RCPrefsSection::alignColumns(const QList<QGridLayout *> &grids)
{
    // Measured as a grid measures its columns: the size hints of the shown items that span one column.
    std::array<int, 3> widths{};
    for (const QGridLayout *grid : grids) {
        for (int index = 0; index < grid->count(); ++index) {
            int row = 0;
            int column = 0;
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            const QLayoutItem *item = grid->itemAt(index);
            if (columnSpan == 1 && column < 3 && !item->isEmpty())
                widths[size_t(column)] = std::max(widths[size_t(column)], item->sizeHint().width());
        }
    }
    for (QGridLayout *grid : grids) {
        for (const int column : {0, 2}) {
            // Setting a width, even the same one, lays the grid out again.
            if (grid->columnMinimumWidth(column) != widths[size_t(column)])
                grid->setColumnMinimumWidth(column, widths[size_t(column)]);
        }
    }
}
