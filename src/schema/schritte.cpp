/*
 * Orders the version steps by the version they start from and gives each the release and the
 * relation flag that the upgrade needs around it.
 */
#include "schema/schritte.h"

namespace aktualisierung {

using enum Freigabe;

// The position counts: entry 15 takes a file from version 15 to 16. A new step goes to the end and
// needs aktuelleVersion raised with it; raised alone, the array would still compile, with a null
// function pointer in the last entry.
const std::array<Schritt, aktuelleVersion> schritte = {{
    {schritt0, Keine, false},  {schritt1, Keine, false},          {schritt2, Keine, false},
    {schritt3, Keine, false},  {schritt4, Keine, false},          {schritt5, Keine, false},
    {schritt6, Keine, false},  {schritt7, Keine, false},          {schritt8, Keine, false},
    {schritt9, Keine, false},  {schritt10, Keine, false},         {schritt11, Keine, false},
    {schritt12, Alle, false},  {schritt13, Alle, false},          {schritt14, Alle, false},
    {schritt15, Alle, true},   {schritt16, Alle, false},          {schritt17, Alle, false},
    {schritt18, Alle, false},  {schritt19, Alle, false},          {schritt20, Alle, false},
    {schritt21, Alle, false},  {schritt22, Einstellungen, false}, {schritt23, Einstellungen, false},
    {schritt24, Alle, false},  {schritt25, Alle, false},          {schritt26, Alle, false},
    {schritt27, Alle, false},  {schritt28, Einstellungen, false}, {schritt29, Alle, false},
    {schritt30, Keine, false}, {schritt31, Keine, false},         {schritt32, Keine, false},
    {schritt33, Keine, false},
}};

} // namespace aktualisierung
