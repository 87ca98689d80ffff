/*
 * Checks when `SaveSetting` touches the settings file, with the file's modification time as the
 * witness. Each case stores one known value, sets the file's time back to a fixed past date and
 * saves once more: a changed time means a write. `GetSetting` then shows that the saved value is
 * there and the first one is kept unless it was replaced.
 */
#include "platform/registrierung.h"
#include "support/testumgebung.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

class RegistrierungTest : public KelonTest {};

// Each write of the settings file syncs it to disk: a value the file holds already, as the type
// it is read back as, leaves the file untouched; any other value is stored.
TEST_F(RegistrierungTest, NurEinGeaenderterWertSchreibtDieDatei) {
    struct Fall {
        const char* name;
        const char* abschnitt;
        const char* schluessel;
        QVariant wert;
        bool geschrieben;
    };
    const Fall faelle[] = {
        {"the same text", "Grd_Sortierung", "grdwiegungen", QStringLiteral("Nummer"), false},
        {"another text", "Grd_Sortierung", "grdwiegungen", QStringLiteral("Datum,Zeit"), true},
        {"an empty text where none is stored", "Grd_Sortierung", "neu", QString(), true},
        {"the same text under another section", "Settings", "grdwiegungen",
         QStringLiteral("Nummer"), true},
        {"the same text under another key", "Grd_Sortierung", "grdartikel",
         QStringLiteral("Nummer"), true},
    };
    // Built only to learn the path; organisation and application must match the name given to
    // `SaveSetting`, or the time of another file would be watched.
    const QString datei =
        QSettings(QSettings::IniFormat, QSettings::UserScope, "kelon-test", "kelon-test")
            .fileName();
    const QDateTime frueher(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(datei);
        SaveSetting("kelon-test", "Grd_Sortierung", "grdwiegungen", QStringLiteral("Nummer"));
        {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(frueher, QFileDevice::FileModificationTime));
        }
        SaveSetting("kelon-test", fall.abschnitt, fall.schluessel, fall.wert);
        EXPECT_EQ(QFileInfo(datei).lastModified() != frueher, fall.geschrieben);
        // The default "-" tells a missing key from a stored empty text: the case `neu` must read
        // back as "", not "-".
        EXPECT_EQ(GetSetting("kelon-test", fall.abschnitt, fall.schluessel, QStringLiteral("-"))
                      .toString(),
                  fall.wert.toString());
        // Only a case that saves to this very section and key may change it, as "Datum,Zeit" does;
        // after the others it still reads "Nummer".
        EXPECT_EQ(GetSetting("kelon-test", "Grd_Sortierung", "grdwiegungen").toString(),
                  fall.abschnitt == QLatin1String("Grd_Sortierung") &&
                          fall.schluessel == QLatin1String("grdwiegungen")
                      ? fall.wert.toString()
                      : QStringLiteral("Nummer"));
    }
}
