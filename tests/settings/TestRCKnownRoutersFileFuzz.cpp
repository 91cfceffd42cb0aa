// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RCPropertyList.h"
#include "settings/RCRouterConnectionSettings.h"
#include "settings/RCRouterConnectionSettingsDatabase.h"

#include "RCLogCapture.h"
#include "RCTestHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <random>

namespace {

constexpr int mutationCount = 3000;

QByteArray validFile()
{
    QVariantMap routers;
    for (int i = 0; i < 3; ++i) {
        const QString identifier = QStringLiteral("ROUTER-%1").arg(i);
        routers.insert(identifier, QVariantMap{{QStringLiteral("Identifier"), identifier},
                                               {QStringLiteral("Host"), QStringLiteral("127.0.0.%1").arg(i + 1)},
                                               {QStringLiteral("Port"), quint64(7650 + i)},
                                               {QStringLiteral("AuthKey"), QStringLiteral("token-%1").arg(i)},
                                               {QStringLiteral("CertificateSHA256"), QString(64, QLatin1Char('a'))}});
    }
    return RCPropertyList::toXml(QVariantMap{{QStringLiteral("KnownRouters"), routers}});
}

// Pieces a damaged or hostile file is likely to hold: tags of every type, entities, NUL and high bytes.
const QList<QByteArray> fragments{"<array>",
                                  "</array>",
                                  "<dict>",
                                  "</dict>",
                                  "<key>",
                                  "</key>",
                                  "<string>",
                                  "</string>",
                                  "<integer>-1</integer>",
                                  "<integer>18446744073709551615</integer>",
                                  "<real>nan</real>",
                                  "<real>1e999</real>",
                                  "<true/>",
                                  "<false/>",
                                  "<date>1900-13-45T99:99:99Z</date>",
                                  "<data>!!==</data>",
                                  "<data>AAAA</data>",
                                  "&#0;",
                                  "&amp;",
                                  "&#xFFFF;",
                                  QByteArray("\0", 1),
                                  "\xff\xfe",
                                  "\xc3",
                                  "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>",
                                  "&a;",
                                  "<![CDATA[x]]>",
                                  "<?xml?>"};

// One deterministic mutation per seed: a few edits of the kinds that full disks, editors and people make.
QByteArray mutate(const QByteArray &original, quint32 seed)
{
    std::mt19937 random(seed);
    const auto pick = [&](qsizetype bound) {
        return bound <= 0 ? qsizetype(0) : static_cast<qsizetype>(random() % static_cast<quint32>(bound));
    };
    QByteArray data = original;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        const qsizetype at = pick(data.size() + 1);
        switch (random() % 8) {
        case 0: // truncated
            data.truncate(at);
            break;
        case 1: // a byte changed
            if (at < data.size())
                data[at] = static_cast<char>(random() & 0xff);
            break;
        case 2: // a range removed
            data.remove(at, pick(64) + 1);
            break;
        case 3: // a fragment put in
            data.insert(at, fragments.at(pick(fragments.size())));
            break;
        case 4: // a range repeated
            data.insert(at, data.mid(pick(data.size()), pick(256) + 1));
            break;
        case 5: // deep nesting
            data.insert(at, QByteArray(random() % 2 ? "<array>" : "<dict><key>k</key>").repeated(pick(300) + 1));
            break;
        case 6: // digits of a number replaced
            if (const qsizetype digit = data.indexOf("<integer>", at); digit >= 0)
                data.insert(digit + 9, random() % 2 ? QByteArray("-") : QByteArray::number(quint64(random()) << 40));
            break;
        default: // a tag's name damaged
            if (const qsizetype tag = data.indexOf('<', at); tag >= 0 && tag + 2 < data.size())
                data[tag + 1 + pick(2)] = static_cast<char>('a' + random() % 26);
            break;
        }
    }
    return data;
}

} // namespace

// Thousands of damaged known-routers files, made by seeded mutations of a valid one: each is read,
// looked up and written again without a crash, and the store stays usable.
class TestRCKnownRoutersFileFuzz : public QObject
{
    Q_OBJECT

    RCTestHome m_home;
    RCLogCapture m_log; // the warnings of thousands of damaged files stay out of the output

private slots:
    void readsMutatedFilesWithoutACrash_data()
    {
        QTest::addColumn<QByteArray>("contents");
        const QByteArray valid = validFile();
        QTest::newRow("unchanged") << valid;
        for (int seed = 1; seed <= mutationCount; ++seed)
            QTest::addRow("seed %d", seed) << mutate(valid, static_cast<quint32>(seed));
    }

    void readsMutatedFilesWithoutACrash()
    {
        QFETCH(QByteArray, contents);
        m_log.clear();
        const QString folder = m_home.path() + QStringLiteral("/") + QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/KnownRouterSettings.plist");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }

        RCPropertyList::fromXml(contents);
        RCRouterConnectionSettingsDatabase database(path, nullptr);
        database.readSettings();
        const QVariantMap routers = database.knownRouters();
        for (auto it = routers.cbegin(); it != routers.cend(); ++it) {
            const RCRouterConnectionSettings settings(it.value().toMap());
            QVERIFY(settings.port() <= 65535);
            if (settings.host())
                database.routerSettingsForHost(*settings.host(), settings.port());
        }
        database.routerSettingsForHost(QStringLiteral("127.0.0.1"), 7650);
        QVERIFY(database.writeSettings());

        // Whatever was read, the file written now reads back as the same records.
        RCRouterConnectionSettingsDatabase again(path, nullptr);
        again.readSettings();
        QCOMPARE(again.knownRouters().keys(), database.knownRouters().keys());
        QVERIFY(QDir(folder).removeRecursively());
    }
};

QTEST_GUILESS_MAIN(TestRCKnownRoutersFileFuzz)
#include "TestRCKnownRoutersFileFuzz.moc"
