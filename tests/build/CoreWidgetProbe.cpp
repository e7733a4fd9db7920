// Compiled with the core library's include rules; the build must stop at this include.
#include <QtWidgets/QWidget>

int main()
{
    QWidget widget;
    return 0;
}
