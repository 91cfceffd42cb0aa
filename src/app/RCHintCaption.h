// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RCBorderlessPanel.h"
#include "app/RCWindowPlacement.h"

class QLabel;

// The words of the first-start hint ("Quillmere lives here"), beyond the arrow's far end so the arrow bobs
// between them and the icon. It takes no clicks and no focus, as the arrow does not.
class RCHintCaption : public RCBorderlessPanel
{
    Q_OBJECT

public:
    explicit RCHintCaption(QWidget *parent = nullptr);

    QString text() const;
    // Upper-left corner for the caption of an arrow at `arrow` pointing `direction`, inside `available`.
    QPoint originBeside(const QRect &arrow, RCWindowPlacement::HintDirection direction, const QRect &available) const;

private:
    QLabel *m_label = nullptr;
};
