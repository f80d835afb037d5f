# Gives the Windows module its version resource and application manifest,
# written from the project's version and the plug-in's own names.
get_target_property(corvelCompanyName CorvelOne JUCE_COMPANY_NAME)
get_target_property(corvelProductName CorvelOne JUCE_PRODUCT_NAME)
set(corvelManifest ${PROJECT_SOURCE_DIR}/resources/windows/CorvelOne.manifest)

set(corvelResourceScript ${CMAKE_CURRENT_BINARY_DIR}/windows/CorvelOne.rc)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/CorvelOne.rc.in ${corvelResourceScript} @ONLY)
set_source_files_properties(${corvelResourceScript} PROPERTIES OBJECT_DEPENDS ${corvelManifest})
target_sources(CorvelOne_VST3 PRIVATE ${corvelResourceScript})
