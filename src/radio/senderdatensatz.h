#pragma once

#include <QString>
#include <array>
#include <optional>

class Datensatzgruppe;

// The columns of a transmitter row beyond the number, name, state and remark that every master
// page holds: the kind, the key, the driving direction of manual weighings, the multiple-entry
// flags and the presets.
struct Senderdaten {
    // The master tables a transmitter presets, in the order of its lookup fields.
    enum Vorgabe { Artikel, Adresse, Schlag, Zuordnung, Fahrzeug1, Fahrzeug2, Fahrzeug3 };
    static constexpr int vorgabenanzahl = 7;
    // The multiple-entry flags: article, address, field, assignment, vehicle.
    static constexpr int mehrfachanzahl = 5;

    bool zwoelftasten = false;
    short taste = 0;
    bool links = true;
    std::array<bool, mehrfachanzahl> mehrfach{};
    std::array<int, vorgabenanzahl> vorgaben{};
    bool leergewicht = false;

    // The row's values; an empty column keeps what was there before, except that an empty kind
    // reads as two-key and an empty direction as right.
    void laden(const Datensatzgruppe& zeile);
    // A new transmitter: two-key, left, key 0, no multiple entry, the settings row's presets.
    static Senderdaten neu(const Datensatzgruppe& einstellungen);
    // Sets the columns of the row being edited or added; with `vorher`, what the row held when it
    // was shown, only those whose value differs from it.
    void schreiben(Datensatzgruppe& zeile, const Senderdaten* vorher = nullptr) const;

    static const QString& vorgabespalte(int vorgabe);
    static const QString& mehrfachspalte(int index);
};

// The key that the key field's text stands for: a whole number from 0 to 999 by the number rule;
// none for an empty text or one that the rule or the range refuses.
std::optional<short> sendertaste(const QString& text);
