// The code-page view of stored bytes and the page scheme's replies: no
// browser needed.
#include <sys/stat.h>

#include <filesystem>

#include "gui/PageScheme.h"
#include "gui/StoredText.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orvane;
using namespace orvane::gui;

// These tests call the conversions and the reply function directly and open no window. They rely
// on stored bytes surviving a trip through the view, and on each requested path ending in one of
// three statuses: Ok, Denied or NotFound.
class StoredTextTest : public QObject {
    Q_OBJECT
private slots:
    void EveryByteComesBackUnchanged();
    void TypedCharactersAreStoredInWindows1251OrShiftJis_data();
    void TypedCharactersAreStoredInWindows1251OrShiftJis();
    void ACharacterWithNoCodeIsRefused();
    void ReadableFormReadsCyrillicUnitsAndShiftJisUnits();
    void SchemeDeclaresShiftJisForPagesAndServesOnlyItsFolders();
    void SchemeServesLinksInsideTheFolderAndNeverAFifoADeviceOrALinkOutside();
};

void StoredTextTest::EveryByteComesBackUnchanged()
{
    Bytes all;
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<std::uint8_t>(byte));
    const QString view = BytesAsCodePageView(all);
    // One character per byte, so a position in the view is also the byte's offset.
    QCOMPARE(view.size(), 256);
    QCOMPARE(view[0x98], QChar(kStandInFor0x98));
    QCOMPARE(view[0xC0], QChar(u'А'));
    QCOMPARE(view[0xFF], QChar(u'я'));
    QCOMPARE(view.toStdU16String().find(kStandInFor0x98), std::u16string::size_type(0x98));
    QCOMPARE(TypedTextAsBytes(view, "test"), all);
}

// Qt Test calls this before the test of the same name and runs that test once per row. The column
// names and types must match the QFETCH lines there.
void StoredTextTest::TypedCharactersAreStoredInWindows1251OrShiftJis_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("ascii") << QStringLiteral("Hi!") << QByteArray("Hi!");
    // Shift-JIS has two-byte codes for Cyrillic letters as well. This row fixes that Windows-1251
    // wins: one byte for each letter, such as 0xA8 for "Ё".
    QTest::newRow("russian") << QStringLiteral("Ёж я") << QByteArray("\xA8\xE6\x20\xFF");
    QTest::newRow("japanese") << QStringLiteral("こ世") << QByteArray("\x82\xB1\x90\xA2");
    // Both encodings can meet in one text: two single bytes for "Да", then the pair 0x81 0x41 for
    // the Japanese comma.
    QTest::newRow("mixed") << QStringLiteral("Да、") << QByteArray("\xC4\xE0\x81\x41");
    QTest::newRow("stand-in") << QString(QChar(kStandInFor0x98)) << QByteArray("\x98");
}

void StoredTextTest::TypedCharactersAreStoredInWindows1251OrShiftJis()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    const Bytes bytes = TypedTextAsBytes(typed, "test");
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), stored);
}

void StoredTextTest::ACharacterWithNoCodeIsRefused()
{
    // The first text begins with letters that can be stored, so one bad character is enough to
    // refuse the whole. The emoji is a surrogate pair, two QChars for one character.
    for (const QString& typed : {QStringLiteral("ok ✓"), QStringLiteral("😀"), QStringLiteral("ق")}) {
        // Without the flag, a call that throws nothing would pass unnoticed. An exception of
        // another type is not caught here and fails the test too.
        bool refused = false;
        try {
            TypedTextAsBytes(typed, "Edit Phrase");
        } catch (const InputError& error) {
            refused = true;
            // The caller's label has to appear in the message, so that the user learns which
            // action refused the text.
            QVERIFY2(QString::fromStdString(error.what()).contains(QStringLiteral("Edit Phrase")), error.what());
        }
        QVERIFY2(refused, qPrintable(typed));
    }
}

// The bytes are read in units of two. Read singly as Windows-1251, 0x82 0xB1 would give "‚±" and
// not "こ". The blank after "[" is part of the readable text and is kept.
void StoredTextTest::ReadableFormReadsCyrillicUnitsAndShiftJisUnits()
{
    const Bytes stored = {0xCF, 0xF0, 0x82, 0xB1, 0x5B, 0x20};  // "Пр", "こ", "[ "
    QCOMPARE(BytesAsReadableText(stored), QStringLiteral("Прこ[ "));
}

void StoredTextTest::SchemeDeclaresShiftJisForPagesAndServesOnlyItsFolders()
{
    QTemporaryDir work;
    QTemporaryDir elsewhere;
    QFile page(QDir(work.path()).filePath(QStringLiteral("a01.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<br>00000000: \x82\xB1");
    // Closing flushes the buffered bytes to disk, so the reply below reads the complete page.
    page.close();
    QFile secret(QDir(elsewhere.path()).filePath(QStringLiteral("secret.htm")));
    // The file really exists, so the Denied replies below are due to its place and cannot be
    // mistaken for a missing file.
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.close();
    const QStringList allowed{work.path()};

    const SchemeReply reply = ReplyForPath(page.fileName(), allowed);
    QCOMPARE(reply.status, SchemeReply::Status::Ok);
    QCOMPARE(reply.contentType, QByteArray("text/html;charset=Shift_JIS"));
    QCOMPARE(reply.body, QByteArray("<br>00000000: \x82\xB1"));
    QCOMPARE(ReplyForPath(work.path() + QStringLiteral("/missing.htm"), allowed).status, SchemeReply::Status::NotFound);
    QCOMPARE(ReplyForPath(secret.fileName(), allowed).status, SchemeReply::Status::Denied);
    // Both temporary folders lie side by side, so this path starts with the allowed folder and
    // still names the secret file. Comparing only the beginning of the text would let it through;
    // the ".." must be resolved first.
    QCOMPARE(ReplyForPath(work.path() + QStringLiteral("/../") + QDir(elsewhere.path()).dirName() +
                              QStringLiteral("/secret.htm"),
                          allowed)
                 .status,
             SchemeReply::Status::Denied);
    // The allowed folder itself may be asked for, and the reply is a listing that names its files.
    const SchemeReply folder = ReplyForPath(work.path(), allowed);
    QCOMPARE(folder.status, SchemeReply::Status::Ok);
    QVERIFY(folder.body.contains("a01.htm"));

    // Relative links of a page resolve beside it.
    QCOMPARE(PageUrl(page.fileName()).resolved(QUrl(QStringLiteral("a02.htm"))),
             PageUrl(QDir(work.path()).filePath(QStringLiteral("a02.htm"))));
}

// The preview reads what a page asks for only when it is a regular file
// inside the folder, or a link the user made inside it to one: a FIFO (which
// would hang the window), a device, or a link that leads outside is denied
// without being opened.
void StoredTextTest::SchemeServesLinksInsideTheFolderAndNeverAFifoADeviceOrALinkOutside()
{
    QTemporaryDir work;
    QTemporaryDir elsewhere;
    const std::filesystem::path dir = work.path().toStdString();
    const std::filesystem::path outside = elsewhere.path().toStdString();
    {
        // The inner blocks end each QFile's life, which closes and flushes it before anything
        // reads the file.
        QFile picture(QString::fromStdString((dir / "pic1.jpg").string()));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("JPEG");
    }
    {
        QFile secret(QString::fromStdString((outside / "secret.jpg").string()));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("SECRET");
    }
    std::filesystem::create_symlink(dir / "pic1.jpg", dir / "pic2.jpg");
    std::filesystem::create_symlink(outside / "secret.jpg", dir / "pic3.jpg");
    // Opening a FIFO for reading waits for a writer, and none ever comes here. If the reply did
    // open it, the test would hang and not merely fail.
    QCOMPARE(::mkfifo((dir / "pic4.jpg").c_str(), 0644), 0);
    const QStringList allowed{work.path()};
    const auto reply = [&](const char* name) {
        return ReplyForPath(QString::fromStdString((dir / name).string()), allowed);
    };

    QCOMPARE(reply("pic2.jpg").status, SchemeReply::Status::Ok);
    // The body is the target's content, so a link that stays inside the folder is followed and not
    // just accepted.
    QCOMPARE(reply("pic2.jpg").body, QByteArray("JPEG"));
    QCOMPARE(reply("pic3.jpg").status, SchemeReply::Status::Denied);
    QCOMPARE(reply("pic4.jpg").status, SchemeReply::Status::Denied);
    QCOMPARE(ReplyForPath(QStringLiteral("/dev/zero"), allowed).status, SchemeReply::Status::Denied);
}

// Creates a QCoreApplication and no GUI application, so these tests run without a display.
QTEST_GUILESS_MAIN(StoredTextTest)
#include "StoredTextTest.moc"
