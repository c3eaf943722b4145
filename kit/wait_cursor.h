#pragma once
// WaitCursor: the busy pointer over all of the program's windows for as long as the object
// stands, telling the person that the program is waiting; the pointer as it was comes back when
// it goes. Such objects nest.
//
//   {
//       const kit::WaitCursor busy;
//       ...                           // a wait that the person should see
//   }                                 // the pointer is as before

namespace kit {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace kit
