# Our own targets build with every common warning as an error.
function(invoice_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
