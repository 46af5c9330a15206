#pragma once

#include <QString>

// Makes the program speak Italian whatever the system's language: Qt's own texts from its
// Italian translation, and numbers and dates in the Italian way (decimal comma) as the
// default locale. True when Qt's translation was found; the message boxes and file dialogs
// set their own Italian texts anyway, so nothing the user answers depends on it.
bool InstallItalianTexts();

// The Italian texts of the buttons and labels that message boxes and file dialogs show.
namespace ItalianButton {
inline const QString Yes = QStringLiteral("Sì");
inline const QString No = QStringLiteral("No");
inline const QString Cancel = QStringLiteral("Annulla");
inline const QString Ok = QStringLiteral("OK");
inline const QString Open = QStringLiteral("Apri");
inline const QString Save = QStringLiteral("Salva");
inline const QString LookIn = QStringLiteral("Cerca in:");
inline const QString FileName = QStringLiteral("Nome file:");
inline const QString FileType = QStringLiteral("Tipo file:");
} // namespace ItalianButton
