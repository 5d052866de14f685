# Fails unless the library exports the controls and the property bag and
# keeps its painting helpers to itself.
execute_process(COMMAND nm -D -C --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
foreach(wanted "mx3d::MxCoolButton::MxCoolButton" "mx3d::MxPanel::MxPanel"
               "mx3d::MxTextField::MxTextField" "mx3d::PropertyBag::WriteProperty"
               "mx3d::MxCoolButton::staticMetaObject")
  string(FIND "${symbols}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${wanted} is not exported")
  endif()
endforeach()
foreach(hidden "PaintEffects" "mx3d::surface::" "mx3d::TranslateColor" "mx3d::ShowAboutBox")
  string(FIND "${symbols}" "${hidden}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${hidden} leaks out of the library")
  endif()
endforeach()
