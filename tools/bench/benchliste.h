#pragma once

// The entry of each benchmark of kelon-bench: its own program's arguments, its exit status.
// Each file keeps its code in a namespace named after it, so that the files compile in one batch.
namespace abschluss_bench {
int ausfuehren(int argc, char** argv);
}
namespace aufwertung_bench {
int ausfuehren(int argc, char** argv);
}
namespace ausdrucke_bench {
int ausfuehren(int argc, char** argv);
}
namespace auswertungszeit {
int ausfuehren(int argc, char** argv);
}
namespace berichte_bench {
int ausfuehren(int argc, char** argv);
}
namespace editor_bench {
int ausfuehren(int argc, char** argv);
}
namespace genauigkeit {
int ausfuehren(int argc, char** argv);
}
namespace hauptladen_bench {
int ausfuehren(int argc, char** argv);
}
namespace import_bench {
int ausfuehren(int argc, char** argv);
}
namespace liste_bench {
int ausfuehren(int argc, char** argv);
}
namespace loeschen_bench {
int ausfuehren(int argc, char** argv);
}
namespace massenzuweisung_bench {
int ausfuehren(int argc, char** argv);
}
namespace neuberechnen_bench {
int ausfuehren(int argc, char** argv);
}
namespace programm_bench {
int ausfuehren(int argc, char** argv);
}
namespace schema_upgrade {
int ausfuehren(int argc, char** argv);
}
namespace sicherung_bench {
int ausfuehren(int argc, char** argv);
}
namespace stammliste_bench {
int ausfuehren(int argc, char** argv);
}
namespace waagentakt_bench {
int ausfuehren(int argc, char** argv);
}
