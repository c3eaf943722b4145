#pragma once
// The program's start-up and exit procedures.
//
// PRGINIT fixes the process-wide settings once, before the first window and the first grid, in
// this order: date format "dd-mm-yy" (or "dd-mm-yyyy" when the century is already on), century
// on (the format then reads "DD-MM-YYYY"), time format "HH:MM:SS", epoch = this year - 50,
// deleted records filtered out, tables opened shared, table driver "DBFCDX", the kit's number
// display in the European style with thousands separators and the euro sign, no kinetic
// scrolling in grids, focus colouring of input fields on. It checks no result.
//
// PRGEXIT, after the start procedure has returned or been left, lets go of the browser control
// that PRINTHTML kept (releasePrintControl), then releases the resource libraries that the kit
// loaded: both before the kit's own exit work and before the application goes.

namespace app {

void PRGINIT();
void PRGEXIT();

} // namespace app
