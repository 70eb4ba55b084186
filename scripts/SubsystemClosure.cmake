# The desks a set of desks stands on, themselves included, from each desk's DEPENDS as
# clinic_subsystem() records it (global property CLINIC_DEPENDS_<desk>). Shared by the build,
# which gives each test program the desks it links, and by scripts/check_dependencies.cmake,
# which checks the includes against the same reading.
function(clinic_closure out)
  set(result)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo n)
    if(NOT n IN_LIST result)
      list(APPEND result ${n})
      get_property(d GLOBAL PROPERTY CLINIC_DEPENDS_${n})
      list(APPEND todo ${d})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
