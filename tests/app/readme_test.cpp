// The README's trial names the controls, files and commands a newcomer uses: each caption it
// quotes is one the program shows, each tool it runs is one the build makes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace readme_test {

namespace {

QString lesen(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? QString::fromUtf8(datei.readAll()) : QString();
}

// Every text the program can show: the UI texts and the string literals of the sources.
QString programmtexte() {
    QString alle = lesen(QStringLiteral(KELON_DATEN "/texte.tsv"));
    QDirIterator quellen(QStringLiteral(KELON_QUELLEN), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (quellen.hasNext())
        alle += lesen(quellen.next());
    return alle.remove(u'&');
}

QString versuch() {
    const QString readme = lesen(QStringLiteral(KELON_QUELLEN "/../README.md"));
    const qsizetype anfang = readme.indexOf(QStringLiteral("## Trying the program"));
    const qsizetype ende = readme.indexOf(QStringLiteral("\n## "), anfang + 1);
    return anfang < 0 ? QString() : readme.mid(anfang, ende - anfang);
}

} // namespace

TEST(Readme, VersuchNenntNurWasEsGibt) {
    const QString text = versuch();
    ASSERT_FALSE(text.isEmpty());
    const QString programm = programmtexte();
    QStringList fehlend;
    int beschriftungen = 0;
    // A quoted caption; a quoted path or shell word is not one.
    static const QRegularExpression zitat(QStringLiteral("\"([^\"\n]*)\""));
    static const QRegularExpression keineBeschriftung(QStringLiteral("[<>$/;]"));
    for (const QRegularExpressionMatch& m : zitat.globalMatch(text)) {
        if (m.captured(1).contains(keineBeschriftung)) continue;
        ++beschriftungen;
        // The port lists are made from "COM " and the port's number.
        static const QRegularExpression port(QStringLiteral("^COM \\d+$"));
        const QString gesucht =
            m.captured(1).contains(port) ? QStringLiteral("\"COM \"") : m.captured(1);
        if (!programm.contains(gesucht)) fehlend << m.captured(1);
    }
    static const QRegularExpression werkzeug(QStringLiteral("build/tools/([a-z-]+)"));
    const QString werkzeuge = lesen(QStringLiteral(KELON_QUELLEN "/../tools/CMakeLists.txt"));
    for (const QRegularExpressionMatch& m : werkzeug.globalMatch(text))
        if (!werkzeuge.contains(QStringLiteral("add_executable(") + m.captured(1)))
            fehlend << m.captured(0);
    EXPECT_GT(beschriftungen, 15);
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QStringLiteral(" | ")).toStdString();
}

} // namespace readme_test
