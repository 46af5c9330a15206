#pragma once

#include "storage/tdm1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

// Copies the shipped code file and description page of a catalogue system into the test's
// program folder.
inline void ShipCatalogueSystem(const TDM1& dm, bool senal, const QString& name) {
    const QString data = QStringLiteral(SORTAVO_SOURCE_DIR "/data/");
    for (const QString& target :
         {dm.ReducedCodePath(senal, name), dm.ReducedTextPath(senal, name)}) {
        QDir().mkpath(QFileInfo(target).path());
        const QString source = data + target.mid(dm.AppDir.size());
        QVERIFY2(QFile::copy(source, target), qPrintable(source));
    }
}
