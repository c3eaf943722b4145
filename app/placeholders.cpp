/*
 * Supplies the key/value pairs that assemblePage substitutes into the page and that the grid
 * displays.
 */
#include "app/placeholders.h"

#include "rt/call_stack.h"

namespace app {

rt::ArrayRef PLACEHOLDERS() {
    rt::ProcedureScope scope("PLACEHOLDERS");
    // Values are inserted as written. "&euro;" reaches the page as entity text, and ALLTRIM in
    // assemblePage keeps the two inner blanks of the [total] value.
    return rt::newArray({
        {"[YourCompanyName]", "R J Quarnby Company Pc"},
        {"[YourBusinessAddress]", "322 New Horizon Blvd"},
        {"[yourCity]", "Roma"},
        {"[yourCountry]", "WI"},
        {"[Postal]", "https://www.quarnby.example"},
        {"[CompanyName]", "Orla Fennick Associates"},
        {"[Address]", "20 S Pellow S"},
        {"[City]", "Milano"},
        {"[Country]", "AK"},
        {"[invoiceNr]", "98487112"},
        {"[date]", "29-07-2021"},
        {"[duedate]", "26-07-2021"},
        {"[notes]", "The seller is responsible for loading the goods onto the truck"},
        {"[total]", "\x80  20,000,-"},
        {"[MyReport]", "Test Velmo"},
        {"[Textblock]", "Test Velmo"},
        {"[TOTALINVOICE]", "&euro;2.900,00"},
    });
}

} // namespace app
