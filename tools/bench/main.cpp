// kelon-bench: every benchmark of the program in one executable, so that the build parses Qt's
// and the program's headers for them once. A benchmark runs by the name the program is called by,
// one of the links the build lays beside it (kelon-bench-abschluss --datei big.mdb), or by its
// name as the first argument (kelon-bench abschluss --datei big.mdb).
#include "benchliste.h"

#include <cstdio>
#include <string_view>

namespace {

struct Bench {
    std::string_view name;
    int (*ausfuehren)(int argc, char** argv);
};

// The names the build links to the program as kelon-bench-<name> (tools/CMakeLists.txt).
constexpr Bench benches[] = {
    {"abschluss", abschluss_bench::ausfuehren},
    {"aufwertung", aufwertung_bench::ausfuehren},
    {"ausdrucke", ausdrucke_bench::ausfuehren},
    {"auswertungszeit", auswertungszeit::ausfuehren},
    {"berichte", berichte_bench::ausfuehren},
    {"editor", editor_bench::ausfuehren},
    {"genauigkeit", genauigkeit::ausfuehren},
    {"hauptladen", hauptladen_bench::ausfuehren},
    {"import", import_bench::ausfuehren},
    {"liste", liste_bench::ausfuehren},
    {"loeschen", loeschen_bench::ausfuehren},
    {"massenzuweisung", massenzuweisung_bench::ausfuehren},
    {"neuberechnen", neuberechnen_bench::ausfuehren},
    {"programm", programm_bench::ausfuehren},
    {"schema", schema_upgrade::ausfuehren},
    {"sicherung", sicherung_bench::ausfuehren},
    {"stammliste", stammliste_bench::ausfuehren},
    {"waage", waagentakt_bench::ausfuehren},
};

} // namespace

int main(int argc, char** argv) {
    std::string_view aufruf = argv[0];
    aufruf.remove_prefix(aufruf.rfind('/') + 1);
    constexpr std::string_view vorsilbe = "kelon-bench-";
    std::string_view name;
    if (aufruf.starts_with(vorsilbe)) {
        name = aufruf.substr(vorsilbe.size());
    } else if (argc > 1) {
        // The bench sees the program's name in its first argument's place.
        name = argv[1];
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
    for (const Bench& b : benches)
        if (b.name == name) return b.ausfuehren(argc, argv);
    if (name.empty())
        std::fprintf(stderr, "usage: kelon-bench <bench> [its arguments]\n");
    else
        std::fprintf(stderr, "kelon-bench: no bench \"%.*s\"\n", int(name.size()), name.data());
    std::fprintf(stderr, "the benches:");
    for (const Bench& b : benches)
        std::fprintf(stderr, " %.*s", int(b.name.size()), b.name.data());
    std::fprintf(stderr, "\n");
    return 2;
}
