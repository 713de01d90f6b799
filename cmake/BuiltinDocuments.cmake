# The built-in documents (lookup and device catalog tables, transformations) compiled into a
# library as the resource "name", under the prefix /builtin; root is the repository's top folder.
function(zelcor_builtin_documents target name root)
  file(GLOB_RECURSE _documents CONFIGURE_DEPENDS ${root}/resources/builtin/*.XML
       ${root}/resources/builtin/*.xtr ${root}/resources/builtin/*.XTR)
  qt_add_resources(${target} ${name}
      PREFIX /builtin
      BASE ${root}/resources/builtin
      FILES ${_documents})
endfunction()
