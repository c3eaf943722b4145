# Our own targets build with every common warning. The presets that CI and developers use make
# them errors; a plain configure with the user's own flags does not, so that a newer or older
# compiler's new warning never stops a user's build.
option(INVOICE_WARNINGS_AS_ERRORS "Treat compiler warnings in our own code as errors" OFF)

function(invoice_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(INVOICE_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
