# Every folder is one target. Its sources include each other, and its users
# include them, as "folder/file.h"; the folder's include root holds nothing
# but a link to the folder itself, so a target that does not link it cannot
# include from it. tests/layering_check.py holds the table of which folder
# may include which.

# zintaro_include_root(target folder [folder...])
function(zintaro_include_root target)
    foreach(folder IN LISTS ARGN)
        string(REPLACE "/" "_" key ${folder})
        set(root ${PROJECT_BINARY_DIR}/include_roots/${key})
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        if(NOT EXISTS ${root}/${folder})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
        endif()
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            target_include_directories(${target} INTERFACE ${root})
        else()
            target_include_directories(${target} PUBLIC ${root})
        endif()
    endforeach()
endfunction()

# Generated headers of a folder go under the build tree's generated/ root,
# as "folder/file.h" too.
set(ZINTARO_GENERATED_ROOT ${PROJECT_BINARY_DIR}/generated)
