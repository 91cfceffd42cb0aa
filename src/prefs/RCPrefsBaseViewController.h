// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariantMap>
#include <QWidget>

class RCPrefsViewControllerDelegate;

// Base of the preference panes. A pane that holds edits not yet applied sets `edited`, and may refuse a
// request of the window (switch to another pane, close) in tabWillClose and answer later through its
// delegate.
class RCPrefsBaseViewController : public QWidget
{
    Q_OBJECT

public:
    // Keys and codes of the request map given to tabWillClose.
    static const QString operationCodeKey;
    static const QString operationParamKey;
    static constexpr qint32 operationCloseWindow = 0;
    static constexpr qint32 operationSelectPane = 1;

    explicit RCPrefsBaseViewController(QWidget *parent = nullptr);

    // The name of the pane's layout; none in the base.
    virtual QString defaultViewNibName() const;

    bool isEdited() const { return m_edited; }
    void setEdited(bool edited);

    // Whether the window may carry out `request` now; the base always agrees.
    virtual bool tabWillClose(const QVariantMap &request);
    virtual void applyChanges();
    // Fills the controls from the stored values.
    virtual void loadDefaultValues();
    // Runs after the window has shown the pane.
    virtual void didSelectTab();
    // Ends the editing of the pane's control that has the focus. False when a control rejects its content;
    // that control then keeps the focus.
    virtual bool endEditing();

    // The control the keyboard starts on when the window opens; none in the base.
    virtual QWidget *initialFirstResponder() const;

    // The size the pane's controls need: at least its size hint's width, and as tall as its texts need at
    // that width.
    QSize preferredViewSize() const;

    RCPrefsViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(RCPrefsViewControllerDelegate *delegate) { m_delegate = delegate; }

protected:
    // Panes call this when a control appeared, went or got another text. Once the layout has settled,
    // the delegate is told the size the pane then needs.
    void viewSizeMayHaveChanged();
    // Panes call this once their layout is set up, so the controls show the stored values.
    void awakeFromNib();

private:
    void tellDelegateTheNeededSize();

    bool m_edited = false;
    bool m_sizeCheckPending = false;
    RCPrefsViewControllerDelegate *m_delegate = nullptr;
};
