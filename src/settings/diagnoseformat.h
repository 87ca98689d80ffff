#pragma once

#include <QString>
#include <QVariant>

// The formats of the diagnostics page: the weight rows, the light-barrier states and the time
// counter show whole numbers, the diagnostic groups, the resistance and the controller's fields
// two decimals, the time counter's learned unit three.
namespace diagnoseformat {

// The text that the field shows for the value; the field is named without its index ("txtmv1",
// "txtso"). A null value or an empty text leaves the field empty; the status group is text.
QString text(const QString& feld, const QVariant& wert);

} // namespace diagnoseformat
