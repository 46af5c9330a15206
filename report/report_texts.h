#pragma once

#include <QString>

// The product line and web address printed on every report page, chosen once here.
inline const QString ProductLine = QStringLiteral("Sortavo 3.0  - Rel 1.1");
inline const QString ProductWebAddress = QStringLiteral("www.sortavo.it");

// The address of the help page of a window code on the product's site.
inline QString HelpPageUrl(const QString& code) {
    return QStringLiteral("https://") + ProductWebAddress +
           QStringLiteral("/presentazione-software1.aspx?hlp=1&code=") + code +
           QStringLiteral("#aContent");
}

// The confirmations (OK/Cancel) asked before a report is produced: the landscape reports of
// the statistic windows, and the portrait printouts of systems and progressions. The PDF opens
// in the desktop's PDF viewer, which prints through the system's printers.
inline const QString PrintNoticeHead =
    QStringLiteral("Verrà prodotto un file PDF da salvare e/o stampare.\r\n"
                   "\r\n"
                   "Attendere l'apertura del PDF prima di eseguire altre operazioni.\r\n"
                   "\r\n");
inline const QString PrintNoticeViewer =
    QStringLiteral("Il PDF si apre con il visualizzatore di PDF predefinito del sistema:\r\n"
                   "da lì si salva o si stampa con le stampanti configurate nel sistema.\r\n"
                   "\r\n"
                   "Se il PDF non si apre, installate un visualizzatore di PDF e sceglietelo\r\n"
                   "come applicazione predefinita per i file PDF. Se la stampa non parte,\r\n"
                   "controllate le stampanti nelle impostazioni di stampa del sistema.");
inline const QString PrintNoticeLandscape =
    PrintNoticeHead +
    QStringLiteral("[N.B.1] Stampare questo report in orizzontale (Paesaggio).\r\n"
                   "\r\n"
                   "[N.B.2] ") +
    PrintNoticeViewer;
inline const QString PrintNoticePortrait =
    PrintNoticeHead + QStringLiteral("[N.B.] ") + PrintNoticeViewer;
