/*
 * Ends commands with a carriage return and finds the electronics' answer anywhere within the
 * received bytes.
 */
#include "acquisition/elektronikbefehl.h"

QByteArray elektronikbefehl(const QString& text) {
    return text.toLatin1() + '\r';
}

bool elektronikGefunden(const QByteArray& empfangen) {
    return empfangen.contains(elektronikbefehle::kennung);
}
