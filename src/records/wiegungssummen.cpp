#include "records/wiegungssummen.h"

QString wiegungssummenAbfrage(const QString& bedingung) {
    return QStringLiteral("Select sum(Gesamtgewicht) as summegewicht, count(Gesamtgewicht) as "
                          "anzahlgewicht, sum(Leergewicht) as summeleergewicht, count(Leergewicht) "
                          "as anzahlleergewicht, sum(NettoTM) as summeNettoTM, count(NettoTM) as "
                          "anzahlNettoTM, count(ftm) as anzahltm, sum(Nettogewicht) as "
                          "summeNettogewicht, count(Nettogewicht) as anzahlNettogewicht from "
                          "Wiegungen where ") +
           bedingung;
}
