/*
 * Checks the RTF reader that fills a QTextDocument. It covers plain text, skipped destinations,
 * code-page and Unicode escapes, character and paragraph formats, and behaviour on broken input,
 * very deep nesting and random damage. Shown turns paragraph and line separators into visible
 * markers, so one string comparison checks both text and structure. FormatAt reads the format of a
 * word's first character. LoadRtfFile reports a failure through its error string and leaves the
 * document as it was.
 */
#include "common/rtf_reader.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// The document's text with a '|' between paragraphs and '/' for a line break.
QString Shown(const QTextDocument& document) {
    // toRawText keeps the Unicode paragraph and line separators, which toPlainText would turn into
    // newlines and make indistinguishable.
    QString text = document.toRawText();
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('|'));
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('/'));
    return text;
}

// The character format at the first occurrence of `word`.
QTextCharFormat FormatAt(QTextDocument& document, const QString& word) {
    const QTextCursor found = document.find(word);
    // A word that is not found gives an empty format, so the calling check fails instead of using
    // a null cursor.
    if (found.isNull()) return QTextCharFormat();
    QTextCursor cursor(&document);
    // A cursor's charFormat is that of the character before its position, so one past the start
    // reads the word's first character.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

} // namespace

class TestRtfReader : public QObject {
    Q_OBJECT

private slots:
    void text_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("shown");
        // \par ends a paragraph ('|'), \line breaks the line ('/') and \tab gives a tab. A closing
        // \par leaves a trailing '|'.
        QTest::addRow("paragraphs and breaks")
            << QByteArray("{\\rtf1\\ansi Uno\\par Due\\line tre\\tab quattro\\par}")
            << QStringLiteral("Uno|Due/tre\tquattro|");
        QTest::addRow("line ends in the source are not text")
            << QByteArray("{\\rtf1 Uno\r\ndue\n\\par\r\n}") << QStringLiteral("Unodue|");
        QTest::addRow("tables of fonts and colours, styles and info are not shown")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Verdana;}}"
                          "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
                          "{\\info{\\title Titolo}{\\author Io}}Testo}")
            << QStringLiteral("Testo");
        QTest::addRow("optional and unknown destinations skipped")
            << QByteArray("{\\rtf1 a{\\*\\generator Riched20;}b{\\*\\nuovo {x}y}c\\nonesiste d}")
            << QStringLiteral("abcd");
        QTest::addRow("windows-1252 characters")
            << QByteArray("{\\rtf1 perch\\'e9 citt\\'e0 \\'80 \\'93x\\'94}")
            << QStringLiteral("perché città € “x”");
        QTest::addRow("unicode with its fallback skipped")
            << QByteArray("{\\rtf1 \\u8364?5 \\uc2\\u8364xx6 \\u-4064?}")
            << QStringLiteral("€5 €6 \uF020");
        QTest::addRow("surrogate pair")
            << QByteArray("{\\rtf1 \\u-10179?\\u-8704?!}") << QStringLiteral("\U0001F600!");
        QTest::addRow("escaped symbols")
            << QByteArray("{\\rtf1 \\{a\\}\\\\b\\~c\\-d\\emdash\\bullet}")
            << QStringLiteral("{a}\\b\u00A0cd\u2014\u2022");
        QTest::addRow("hyperlink shows its result only")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}"
                          "{\\fldrslt clicca}} qui}")
            << QStringLiteral("clicca qui");
        QTest::addRow("binary data skipped")
            << QByteArray("{\\rtf1 a\\bin5 {}\\x\0b}", 21) << QStringLiteral("ab");
        // Broken and hostile pages: something sensible, never a crash.
        QTest::addRow("unbalanced closing braces")
            << QByteArray("}}{\\rtf1 a}}}b") << QStringLiteral("a");
        QTest::addRow("unclosed groups")
            << QByteArray("{\\rtf1 a{\\b b{\\i c") << QStringLiteral("abc");
        QTest::addRow("huge numbers")
            << QByteArray("{\\rtf1\\fs99999999999999999999 a\\cf123456789012 b\\u99999999999x"
                          "\\uc-5\\bin99999999999999")
            << QStringLiteral("ab");
        QTest::addRow("control word at the end")
            << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
        QTest::addRow("truncated hex") << QByteArray("{\\rtf1 a\\'4") << QStringLiteral("a");
        // \' not followed by hex digits keeps those letters as ordinary text.
        QTest::addRow("hex without digits")
            << QByteArray("{\\rtf1 a\\'zz}") << QStringLiteral("azz");
        // Input without an RTF header is read as plain text, and empty input gives an empty
        // document.
        QTest::addRow("plain text") << QByteArray("solo testo") << QStringLiteral("solo testo");
        QTest::addRow("empty") << QByteArray() << QString();
    }
    void text() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, shown);
        QTextDocument document;
        RtfToDocument(rtf, document);
        QCOMPARE(Shown(document), shown);
    }

    void characterFormats() {
        QTextDocument document;
        // \deff1 makes Verdana the default font. \fs counts half-points, so 20 gives 10 pt and 36
        // gives 18 pt. The colour table's first entry is empty, so \cf1 is red and \cb2 is navy.
        // Nested groups inherit formats, so "corsivo" is bold as well as italic. \b0 turns bold
        // off again.
        RtfToDocument("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Verdana;}}"
                      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
                      "\\fs20 normale {\\b grassetto {\\i corsivo}} {\\ul sotto\\ulnone fine} "
                      "{\\f0\\fs36\\cf1\\cb2 rosso} {\\b\\b0 spento} {\\strike barrato}"
                      "{\\cf9 fuori} dopo}",
                      document);
        QCOMPARE(FormatAt(document, QStringLiteral("normale")).fontPointSize(), 10.0);
        QCOMPARE(FormatAt(document, QStringLiteral("normale")).fontFamilies().toStringList(),
                 QStringList{QStringLiteral("Verdana")});
        QCOMPARE(FormatAt(document, QStringLiteral("normale")).fontWeight(), int(QFont::Normal));
        QCOMPARE(FormatAt(document, QStringLiteral("grassetto")).fontWeight(), int(QFont::Bold));
        QVERIFY(!FormatAt(document, QStringLiteral("grassetto")).fontItalic());
        QVERIFY(FormatAt(document, QStringLiteral("corsivo")).fontItalic());
        QCOMPARE(FormatAt(document, QStringLiteral("corsivo")).fontWeight(), int(QFont::Bold));
        QVERIFY(FormatAt(document, QStringLiteral("sotto")).fontUnderline());
        QVERIFY(!FormatAt(document, QStringLiteral("fine")).fontUnderline());
        const QTextCharFormat red = FormatAt(document, QStringLiteral("rosso"));
        QCOMPARE(red.fontPointSize(), 18.0);
        QCOMPARE(red.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
        QCOMPARE(red.foreground().color(), QColor(255, 0, 0));
        QCOMPARE(red.background().color(), QColor(0, 0, 128));
        QCOMPARE(FormatAt(document, QStringLiteral("spento")).fontWeight(), int(QFont::Normal));
        QVERIFY(FormatAt(document, QStringLiteral("barrato")).fontStrikeOut());
        // A colour the table lacks is the automatic one; a group's formats end with it.
        QVERIFY(
            !FormatAt(document, QStringLiteral("fuori")).hasProperty(QTextFormat::ForegroundBrush));
        // Once the groups close, the text returns to the document's 10 pt normal weight.
        QCOMPARE(FormatAt(document, QStringLiteral("dopo")).fontPointSize(), 10.0);
        QCOMPARE(FormatAt(document, QStringLiteral("dopo")).fontWeight(), int(QFont::Normal));
    }

    void paragraphFormats() {
        QTextDocument document;
        // Indents are in twips and come out at one fifteenth: \li720 gives 48 and \fi-360 gives
        // -24. Each \pard resets the paragraph, so the last paragraph is left-aligned again.
        RtfToDocument("{\\rtf1\\pard\\qc Titolo\\par\\pard\\li720\\fi-360 rientro\\par"
                      "\\pard\\qr destra\\par\\pard sinistra}",
                      document);
        QCOMPARE(document.blockCount(), 4);
        QCOMPARE(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
        QCOMPARE(document.findBlockByNumber(1).blockFormat().leftMargin(), 48.0);
        QCOMPARE(document.findBlockByNumber(1).blockFormat().textIndent(), -24.0);
        QCOMPARE(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);
        QCOMPARE(document.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignLeft);
    }

    void deepNestingIsSkippedNotFollowed() {
        QByteArray rtf("{\\rtf1 a");
        // 100000 nested groups are skipped. Their text and the bold inside them neither show nor
        // carry over to the "b" that follows.
        rtf += QByteArray(100000, '{') + "\\b nascosto" + QByteArray(100000, '}');
        rtf += "b}";
        QTextDocument document;
        RtfToDocument(rtf, document);
        QCOMPARE(Shown(document), QStringLiteral("ab"));
        QCOMPARE(FormatAt(document, QStringLiteral("b")).fontWeight(), int(QFont::Normal));
    }

    // Random damage to a real page never crashes the reader.
    void damagedPagesNeverCrash() {
        const QByteArray page =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}}{\\colortbl;\\red1\\green2\\blue3;}"
            "\\f0\\fs20{\\b Titolo}\\par\\'e0\\u8364?{\\*\\x y}\\bin2 ab\\cf1 fine\\line\\tab}";
        // The fixed seed makes every run apply the same damage, so a crash can be reproduced.
        QRandomGenerator random(17);
        for (int round = 0; round < 3000; ++round) {
            QByteArray damaged = page;
            // Each round makes 1 to 8 edits: insert a random byte, remove 1 to 4 bytes, or
            // overwrite a byte with a brace, backslash, quote, digit or minus.
            const int changes = 1 + int(random.bounded(8));
            for (int i = 0; i < changes; ++i) {
                const int at = int(random.bounded(damaged.size() + 1));
                switch (random.bounded(3)) {
                case 0:
                    damaged.insert(at, char(random.bounded(256)));
                    break;
                case 1:
                    if (at < damaged.size()) damaged.remove(at, 1 + int(random.bounded(4)));
                    break;
                default:
                    if (at < damaged.size()) damaged[at] = "{}\\'0123456789-"[random.bounded(15)];
                }
            }
            QTextDocument document;
            RtfToDocument(damaged, document);
        }
        QTextDocument document;
        // 65536 backslashes must come out as fewer characters than the input.
        RtfToDocument(QByteArray(1 << 16, '\\'), document);
        QVERIFY(document.toRawText().size() < 1 << 16);
    }

    void loadsFilesAndTellsWhyNot() {
        QTextDocument document;
        QString error;
        // A real help page from the source tree must load. It must start with its title and
        // contain no leftover control words or font names.
        QVERIFY(LoadRtfFile(QStringLiteral(SORTAVO_SOURCE_DIR "/data/testi/it/help/helpStart.rtf"),
                            document, error));
        QVERIFY(document.toPlainText().startsWith(
            QStringLiteral("Sortavo 3.0 - Breve guida introduttiva")));
        QVERIFY(!document.toPlainText().contains(QLatin1Char('\\')));
        QVERIFY(!document.toPlainText().contains(QLatin1String("Verdana")));
        // The page's accented letters (\'e8, \'f2) read as such.
        QVERIFY(document.toPlainText().contains(QStringLiteral("Il programma è organizzato")));
        QVERIFY(document.toPlainText().contains(QStringLiteral("può essere esportata")));

        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("manca.rtf"));
        // A missing file returns false, with an error that names the path followed by ": " and a
        // reason. The document keeps its previous content.
        QVERIFY(!LoadRtfFile(missing, document, error));
        QVERIFY2(error.startsWith(QStringLiteral("Impossibile leggere il file ") + missing +
                                  QStringLiteral(": ")),
                 qPrintable(error));
        QVERIFY(document.toPlainText().startsWith(QStringLiteral("Sortavo"))); // left as it was
    }
};

QTEST_MAIN(TestRtfReader)
#include "tst_rtf_reader.moc"
