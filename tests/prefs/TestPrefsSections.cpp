// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RCTranslations.h"

#include "RCPrefsTestFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Gives a widget's rectangle in the pane's coordinates. geometry() won't do, because it is
// relative to the direct parent, and the sections' widgets have a parent other than the pane. The
// pane must be an ancestor of the widget, as mapTo() requires.
QRect inPane(const QWidget *widget, const QWidget *pane)
{
    return {widget->mapTo(pane, QPoint(0, 0)), widget->size()};
}

} // namespace

// The password and certificate sections are widgets of their own inside the general pane; to the user the
// pane still reads as one form: titles, fields and buttons in shared columns, and Tab going down the form.
class TestPrefsSections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(RCTranslations::install() > 0); }

    // Runs the same alignment check twice, with the font as it is and with one of twice the size.
    void columnsLineUpWithThePane_data()
    {
        QTest::addColumn<bool>("fontChanges");
        QTest::newRow("as built") << false;
        // Wider titles and buttons while the window is open: the sections measure their columns again.
        QTest::newRow("after a font change") << true;
    }

    void columnsLineUpWithThePane()
    {
        QFETCH(bool, fontChanges);
        const QFont applicationFont = QApplication::font();
        // The font belongs to the whole application, so it is put back even when a failed check
        // returns early. Otherwise later tests would run with the larger one.
        const auto restoreFont = qScopeGuard([&applicationFont] { QApplication::setFont(applicationFont); });
        RCPrefsTestFixture f;
        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        QVERIFY(showAndActivate(window));
        RCPrefsGeneralViewController *pane = window.generalPrefsCtrl();
        // Looks a title up by its object name and gives null when there is none.
        const auto title = [pane](const char *name) {
            return pane->findChild<QLabel *>(QLatin1String(name));
        };
        const QList<QWidget *> titles{title("hostTitle"), title("endpointTitle"), title("passwordTitle"),
                                      title("pinnedCertificateTitle"), title("notificationsTitle")};
        // Comes before the first use of a title, so a renamed label fails here and is not
        // dereferenced.
        QVERIFY(!titles.contains(nullptr));
        if (fontChanges) {
            // The width before the change, to tell when the new font has reached the title.
            const int narrower = titles.first()->sizeHint().width();
            QFont larger = applicationFont;
            larger.setPointSizeF(applicationFont.pointSizeF() * 2);
            QApplication::setFont(larger);
            QTRY_VERIFY(titles.first()->sizeHint().width() > narrower);
            // Once the pane's own grid has taken the font, the sections' columns follow it.
            QTRY_VERIFY(inPane(titles.first(), pane).width() >= titles.first()->sizeHint().width());
        }
        // Measures everything afresh on each call and returns a list of what is out of place. An
        // empty list means all is aligned, so the caller can poll it while layouts settle and
        // still name each offender on failure.
        const auto lined = [&] {
            QStringList misplaced;
            const QRect host = inPane(pane->hostTextField(), pane);
            const QRect endpoint = inPane(pane->endpointFormPopUp(), pane);
            // The casts give the braced list a single element type.
            for (QWidget *field : {static_cast<QWidget *>(pane->passwordTextField()),
                                   static_cast<QWidget *>(pane->pinnedCertificateField())}) {
                if (inPane(field, pane).left() != host.left())
                    misplaced << field->objectName() + QStringLiteral(" starts off the fields' column");
            }
            // Only the password field ends with the host field; the certificate field runs on to
            // the right column, which is checked next.
            if (inPane(pane->passwordTextField(), pane).right() != host.right())
                misplaced << QStringLiteral("passwordTextField ends off the host field's edge");
            for (QWidget *wide :
                 {pane->clearPasswordButton(), static_cast<QWidget *>(pane->pinnedCertificateField())}) {
                if (inPane(wide, pane).right() != endpoint.right())
                    misplaced << wide->objectName() + QStringLiteral(" ends off the pane's right column");
            }
            // Titles differ in width, so their right edges are compared, not their left ones.
            for (QWidget *other : titles) {
                if (inPane(other, pane).right() != inPane(titles.first(), pane).right())
                    misplaced << other->objectName() + QStringLiteral(" ends off the titles' column");
            }
            return misplaced;
        };
        QTRY_VERIFY2(lined().isEmpty(), qPrintable(lined().join(QStringLiteral("; "))));
    }

    // Each control Tab reaches lies below the one before, or beside it to the right in the same row.
    void tabGoesDownThePane()
    {
        RCPrefsTestFixture f;
        RCPreferencesWindowController window(f.preferences, *f.manager, f.database, &f.credentials, &f.center);
        QVERIFY(showAndActivate(window));
        RCPrefsGeneralViewController *pane = window.generalPrefsCtrl();

        QList<QWidget *> order;
        // The focus chain is a ring through the whole window, so the walk starts at the pane and
        // ends on coming back to it. Widgets outside the pane, hidden ones and those Tab skips are
        // left out.
        for (QWidget *widget = pane->nextInFocusChain(); widget != pane; widget = widget->nextInFocusChain()) {
            if (pane->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(pane))
                order << widget;
        }
        // Controls from both sections must be in the list; the loop below says nothing about a
        // control that is missing.
        QVERIFY(order.contains(pane->passwordTextField()));
        QVERIFY(order.contains(pane->clearPasswordButton()));
        QVERIFY(order.contains(pane->forgetCertificateButton()));
        for (qsizetype i = 1; i < order.size(); ++i) {
            const QRect before = inPane(order.at(i - 1), pane);
            const QRect next = inPane(order.at(i), pane);
            // Two controls share a row when their vertical spans overlap. With 10 to 33 before and
            // 12 to 30 next, 12 <= 33 and 10 <= 30, so next must lie to the right. With next at 40
            // to 63, 40 <= 33 fails, so it must start below 33, as it does.
            const bool sameRow = next.top() <= before.bottom() && before.top() <= next.bottom();
            QVERIFY2(sameRow ? next.left() > before.right() : next.top() > before.bottom(),
                     qPrintable(order.at(i - 1)->objectName() + QStringLiteral(" then ") + order.at(i)->objectName()));
        }
    }
};

QTEST_MAIN(TestPrefsSections)
#include "TestPrefsSections.moc"
