#pragma once

#include <QString>

// Jet nests a chain of inner joins in brackets: A INNER JOIN (B INNER JOIN C ON c2) ON c1.
// SQLite reads each bracket as a sub-query that it expands and flattens again, which costs a
// statement's preparation several times its plain form. A FROM clause made of inner joins alone
// is written flat with the same tables in the same order and every join's condition:
// A INNER JOIN B INNER JOIN C ON (c2) AND (c1). Inner joins' conditions may stand at the last
// join, so the rows, their columns and the plan stay the same. Any other FROM clause (a LEFT
// JOIN, a comma, a bracket that holds no join) stays as it is.
QString verbuendeEbnen(const QString& sqlite);
