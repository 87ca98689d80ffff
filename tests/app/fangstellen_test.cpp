// Every catch of the sources does something with what it caught: it logs it, rethrows it, hands
// it on or answers with it. A catch without a statement lets an error pass without a word.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace fangstellen_test {

TEST(Fangstellen, KeineLeereFangstelle) {
    static const QRegularExpression fang(QStringLiteral(R"(catch\s*\([^)]*\)\s*\{)"));
    static const QRegularExpression kommentar(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    QStringList leer;
    int fangstellen = 0;
    QDirIterator quellen(QStringLiteral(KELON_QUELLEN),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (quellen.hasNext()) {
        QFile datei(quellen.next());
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
        const QString text = QString::fromUtf8(datei.readAll());
        for (const QRegularExpressionMatch& m : fang.globalMatch(text)) {
            ++fangstellen;
            qsizetype ende = m.capturedEnd();
            for (int tiefe = 1; tiefe > 0 && ende < text.size(); ++ende)
                tiefe += text[ende] == u'{' ? 1 : text[ende] == u'}' ? -1 : 0;
            QString rumpf = text.mid(m.capturedEnd(), ende - 1 - m.capturedEnd());
            if (rumpf.remove(kommentar).trimmed().isEmpty())
                leer << QStringLiteral("%1:%2")
                            .arg(datei.fileName().mid(QStringLiteral(KELON_QUELLEN).size() + 1))
                            .arg(text.left(m.capturedStart()).count(u'\n') + 1);
        }
    }
    EXPECT_GT(fangstellen, 100) << "the sources were read";
    EXPECT_TRUE(leer.isEmpty()) << leer.join(QStringLiteral(", ")).toStdString();
}

} // namespace fangstellen_test
