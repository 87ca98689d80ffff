#pragma once

#include "acquisition/waagenart.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// A kind of scale as the settings store it: its number in the settings row, the name the
// settings window lists it by, and how it is made.
struct Waagenarteintrag {
    short nummer;
    QString name;
    std::function<std::unique_ptr<Waagenart>(const Waagenports&)> erzeugen;
};

// Every kind of scale the program drives, in the order of their numbers, which are the positions
// in the settings window's list ("none" first): that list and the factory both read it, so that
// a new kind is added here and in its class.
const std::vector<Waagenarteintrag>& waagenarten();
// The kind's entry under the number; an unknown number is no scale.
const Waagenarteintrag& waagenarteintrag(short nummer);

// The kind stored under the number.
std::unique_ptr<Waagenart> waagenartErzeugen(short nummer, const Waagenports& ports);
