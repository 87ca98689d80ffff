#include "app/start.h"

#include "frame/frmstart.h"
#include "mainwindow/haupt.h"

void Main() {
    {
        Frmstart start;
        start.laden([] { haupt(); });
    }
    haupt().show();
}
