-- use [Pezvan]
BEGIN;
INSERT INTO darmanha (code_darman,code_ertebat,name_darman,code_bakhsh,code_bimeh,code_daro,r_azad,r_bimar,r_bimeh,r_mabeh,r_pezeshk,post_time,code_user,R_D,R_A,code_tabagheh_darman,zarib_k,r_takhfif,meghdar,radif,code_noa_khedmat,
barcode,motakhases,not_finished,code_alarm,nazarsanji,zarib_k_masraf,zarib_k_labratvar) VALUES (33,'456','خدمت',1,2,1,0.0001,0.0001,0.0001,0.0001,0.0001,NULL,0,0.0001,0.0001,4,0,0.0001,3,33,21,'0',1,1,2,1,0,0);
INSERT INTO darmanha (code_darman,code_ertebat,name_darman,code_bakhsh,code_bimeh,code_daro,r_azad,r_bimar,r_bimeh,r_mabeh,r_pezeshk,post_time,code_user,R_D,R_A,code_tabagheh_darman,zarib_k,r_takhfif,meghdar,radif,code_noa_khedmat,
barcode,motakhases,not_finished,code_alarm,nazarsanji,zarib_k_masraf,zarib_k_labratvar) VALUES (31,'123','O''Brien test',1,2,1,1500.25,1500.25,1500.25,1500.25,1500.25,NULL,0,1500.25,1500.25,4,0.5,1500.25,3,31,21,'',1,1,2,1,0.5,0.5);
INSERT INTO darmanha (code_darman,code_ertebat,name_darman,code_bakhsh,code_bimeh,code_daro,r_azad,r_bimar,r_bimeh,r_mabeh,r_pezeshk,post_time,code_user,R_D,R_A,code_tabagheh_darman,zarib_k,r_takhfif,meghdar,radif,code_noa_khedmat,
barcode,motakhases,not_finished,code_alarm,nazarsanji,zarib_k_masraf,zarib_k_labratvar) VALUES (32,'12','short link',1,2,1,70000,70000,70000,70000,70000,NULL,0,70000,70000,4,1.25,70000,3,32,21,'6260001',0,0,2,0,1.25,1.25);
COMMIT;
