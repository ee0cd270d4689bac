#pragma once
// The identifiers of the program's resources, for resources.rc and for the code that loads them.
// The main window's icon, 1 in ui/korva.rc.in, has the lowest number, so that it is the
// executable's icon too.

#define IDI_KORVA 1
#define IDI_ITALIA 2
#define IDI_FRECCIA 3
#define IDR_LOGO 10
