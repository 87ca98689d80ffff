#pragma once

#include <QString>

// Qt's own texts (the buttons of question boxes, the file and folder dialogs, the system's error
// texts) in a language given by its code ("de", "en", ...). A language Qt has no texts for keeps
// the English ones. A second call replaces the first language.
void qtTexteLaden(const QString& sprachkuerzel);
