# Every folder is one target. Its sources include each other, and its users
# include them, as "folder/file.h"; the folder's include root holds nothing
# but a link to the folder itself, so a target that does not link it cannot
# include from it. The table of which folder may use which has one home,
# tests/layering/check_layers.py; the layering test holds the includes, the
# targets' links (zintaro_write_layer_links below) and the README's Layout
# table against it.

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

# zintaro_write_layer_links(FILE): every target of the tree with its folder,
# its sources and what it links, one a line (name, folder, sources, links,
# separated by tabs), for the layering test to hold against its table: a
# target may link only folders that its own may use. Called once at the end
# of the root, when every target is known.
function(_zintaro_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _zintaro_targets_below(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(zintaro_write_layer_links file)
    _zintaro_targets_below(${PROJECT_SOURCE_DIR} targets)
    set(text "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(dir ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        if(NOT sources)
            set(sources "")
        endif()
        set(paths "")
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
            list(APPEND paths ${path})
        endforeach()
        set(links "")
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            if(type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "LINK_LIBRARIES")
                continue()
            endif()
            get_target_property(linked ${target} ${property})
            if(linked)
                list(APPEND links ${linked})
            endif()
        endforeach()
        list(JOIN paths "|" paths)
        list(JOIN links "|" links)
        string(APPEND text "${target}\t${dir}\t${paths}\t${links}\n")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()
