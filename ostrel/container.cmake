# The help container reader, its scrambler and the viewer's own file helpers.
add_library(ostrel_container STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CFileScrambler.cpp ${CMAKE_CURRENT_LIST_DIR}/CFileScrambler.h
  ${CMAKE_CURRENT_LIST_DIR}/CResourceDirectory.cpp ${CMAKE_CURRENT_LIST_DIR}/CResourceDirectory.h
  ${CMAKE_CURRENT_LIST_DIR}/CFileManager.cpp ${CMAKE_CURRENT_LIST_DIR}/CFileManager.h
  ${CMAKE_CURRENT_LIST_DIR}/OstrelFileHelpers.cpp ${CMAKE_CURRENT_LIST_DIR}/OstrelFileHelpers.h
  ${CMAKE_CURRENT_LIST_DIR}/CZUMO_Resource.cpp ${CMAKE_CURRENT_LIST_DIR}/CZUMO_Resource.h)
zumo_include_root(ostrel_container ${CMAKE_CURRENT_LIST_DIR} ostrel)
target_link_libraries(ostrel_container PUBLIC ostrel_lib foundation)
