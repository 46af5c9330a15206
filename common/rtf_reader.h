#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// The reader of the program's rich-text pages (the quick guide, the system descriptions, the
// explanatory pages). It understands what those pages use: paragraphs and line breaks,
// alignment and indents, bold, italic, underline and strike-through, font names and sizes, the
// colour table with text and background colours, tabs, special characters, \'hh characters
// (Windows-1252) and \uN characters. Control words and destinations it does not know are skipped
// and never shown. Any input, however broken (unbalanced braces, huge numbers, deep nesting,
// binary data), gives a document and never crashes.

// Replaces the content of `document` with the page `rtf`.
void RtfToDocument(const QByteArray& rtf, QTextDocument& document);

// Reads the page at `path` into `document`. False, with the reason in `error`, when the file
// cannot be read; the document is then left as it was.
bool LoadRtfFile(const QString& path, QTextDocument& document, QString& error);
